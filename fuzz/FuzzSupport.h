#pragma once

// What every harness shares: the one-time set-up of Qt, and the check that
// stops the run with a finding when an invariant does not hold.

#include <QCoreApplication>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// A Qt application object for the whole run, as the program has one.
inline void StartFuzzApplication()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* application = new QCoreApplication(argc, argv);
    static_cast<void>(application);
}

[[noreturn]] inline void FuzzFailure(const char* AWhat, const QString& ADetail)
{
    std::fprintf(stderr, "FINDING: %s\n%s\n", AWhat, ADetail.toUtf8().constData());
    std::abort();
}

#define FUZZ_CHECK(ACondition, ADetail)                                                            \
    do {                                                                                           \
        if (!(ACondition))                                                                         \
            FuzzFailure(#ACondition, ADetail);                                                     \
    } while (false)

inline QByteArray BytesOf(const uint8_t* AData, size_t ASize)
{
    return QByteArray(reinterpret_cast<const char*>(AData), qsizetype(ASize));
}
