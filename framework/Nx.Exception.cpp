/*
 * Keeps each Exception's message both as a QString and as a UTF-8 copy for what(), and turns any
 * std::exception into a readable class name or message.
 */
#include "Nx.Exception.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

Exception::Exception(QString AMessage)
{
    SetMessage(std::move(AMessage));
}

void Exception::SetMessage(QString AMessage)
{
    FMessage = std::move(AMessage);
    // Kept in a member so that the pointer what() returns stays valid for the exception's
    // lifetime.
    FWhat = FMessage.toUtf8();
}

QString TypeName(const std::type_info& AType)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(AType.name(), nullptr, nullptr, &status), std::free);
    return QString::fromLatin1(status == 0 && demangled ? demangled.get() : AType.name());
}

QString ExceptionClassName(const std::exception& E)
{
    return TypeName(typeid(E));
}

QString ExceptionMessage(const std::exception& E)
{
    // Our own exceptions give their QString directly, with no round trip through UTF-8.
    if (const auto* own = dynamic_cast<const Exception*>(&E))
        return own->Message();
    return QString::fromUtf8(E.what());
}
