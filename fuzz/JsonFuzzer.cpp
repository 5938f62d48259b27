// JSON texts into transfer objects and owning lists. The first byte picks the
// class (its low seven bits) and whether a list is read (its high bit).
// Whatever loads must write, and what is written must load again and write
// the same text. What loads also has every member read, the calculated ones
// too, so the calculations meet whatever numbers arrived. The readers must
// agree: an answer's bytes read as their text, and a text as its value parsed
// by Qt.

#include "FuzzSupport.h"
#include "domain/dto/Business.Employee.Dto.h"
#include "domain/dto/Business.Healthcheck.Dto.h"
#include "domain/dto/Business.JobResource.Dto.h"
#include "domain/dto/Business.MachineLoad.Dto.h"
#include "domain/dto/Business.ProdOrd.Dto.h"
#include "domain/dto/Business.ProductionManagement.Dto.h"
#include "domain/dto/Business.Shift.Dto.h"
#include "domain/dto/Business.Timesheet.Dto.h"
#include "domain/dto/Business.TimesheetManagement.Dto.h"
#include "domain/dto/Business.User.Credentials.Dto.h"
#include "domain/dto/Business.User.Dto.h"
#include "domain/dto/Dto.Registration.h"
#include "framework/Nx.Hash.h"
#include "framework/Nx.Json.h"
#include "framework/Nx.ObjectList.h"
#include "framework/Nx.QueryingParams.h"
#include "framework/Nx.Rest.Message.h"
#include "tests/framework/JsonTestObjects.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaProperty>
#include <QUtf8StringView>
#include <iterator>
#include <memory>

namespace {

template <typename T> std::unique_ptr<QObject> Make()
{
    return std::make_unique<T>();
}

struct TClass
{
    const QMetaObject* Meta;
    std::unique_ptr<QObject> (*New)();
};

#define FUZZ_CLASS(T)                                                                              \
    TClass                                                                                         \
    {                                                                                              \
        &T::staticMetaObject, &Make<T>                                                             \
    }

const TClass Classes[] = {
    FUZZ_CLASS(TJsonSampleDto),
    FUZZ_CLASS(TJsonMomentDto),
    FUZZ_CLASS(TJsonOrderDto),
    FUZZ_CLASS(TJsonAddressDto),
    FUZZ_CLASS(TRestMessage),
    FUZZ_CLASS(TQueryingConditionObj),
    FUZZ_CLASS(TQueryingSortObj),
    FUZZ_CLASS(TQueryingPaginationObj),
    FUZZ_CLASS(TQueryingOptionsObj),
    FUZZ_CLASS(TTimesheetEmployeeDto),
    FUZZ_CLASS(TTimesheetJobResourceDto),
    FUZZ_CLASS(TTimesheetProdOrdItemOperationDto),
    FUZZ_CLASS(TTimesheetOpenedDto),
    FUZZ_CLASS(TTimesheetOpenedDowntimeDto),
    FUZZ_CLASS(TTimesheetOpenedProductiveDto),
    FUZZ_CLASS(TSetupStartDto),
    FUZZ_CLASS(TEmployeeDto),
    FUZZ_CLASS(TEmployeePasswordDto),
    FUZZ_CLASS(TEmployeeJobResourceSelectDto),
    FUZZ_CLASS(TEmployeeJobResourceUpdateDto),
    // The credentials file, the health check, and answers with nested lists.
    FUZZ_CLASS(TCredentialsFileDto),
    FUZZ_CLASS(THealthcheckDto),
    FUZZ_CLASS(TJobDowntimeDto),
    FUZZ_CLASS(TJobResourceDto),
    FUZZ_CLASS(TShiftDto),
    FUZZ_CLASS(TUserDto),
    FUZZ_CLASS(TProdOrdDto),
    FUZZ_CLASS(TMachineLoadDto),
    // Views whose calculated members work on the server's times.
    FUZZ_CLASS(TProductionManagementDto),
    FUZZ_CLASS(TProdOrdItemManagementDto),
    FUZZ_CLASS(TTimesheetManagementDto),
};

// Password members are scrambled with fresh random fillers at every write: two
// texts are the same when everything else is equal and such members unscramble
// to the same password.
bool SameApartFromScrambling(const QJsonValue& A, const QJsonValue& B)
{
    if (A.type() != B.type())
        return false;
    if (A.isString() && A != B) {
        try {
            const QString a = A.toString();
            const QString b = B.toString();
            return a.size() == b.size() && THashRandom::Decode(a) == THashRandom::Decode(b);
        } catch (const Exception&) {
            return false;
        }
    }
    if (A.isArray()) {
        const QJsonArray a = A.toArray();
        const QJsonArray b = B.toArray();
        if (a.size() != b.size())
            return false;
        for (qsizetype i = 0; i < a.size(); ++i)
            if (!SameApartFromScrambling(a[i], b[i]))
                return false;
        return true;
    }
    if (A.isObject()) {
        const QJsonObject a = A.toObject();
        const QJsonObject b = B.toObject();
        if (a.keys() != b.keys())
            return false;
        for (auto it = a.begin(); it != a.end(); ++it)
            if (!SameApartFromScrambling(it.value(), b.value(it.key())))
                return false;
        return true;
    }
    return A == B;
}

bool SameApartFromScrambling(const QString& A, const QString& B)
{
    if (A == B)
        return true;
    const auto a = QJsonDocument::fromJson(A.toUtf8());
    const auto b = QJsonDocument::fromJson(B.toUtf8());
    return SameApartFromScrambling(a.isArray() ? QJsonValue(a.array()) : QJsonValue(a.object()),
                                   b.isArray() ? QJsonValue(b.array()) : QJsonValue(b.object()));
}

QString ClassName(const QMetaObject* AClass)
{
    return QString::fromLatin1(AClass->className());
}

// Loads AText into a fresh holder; false when the text is refused.
template <typename THolder, typename TLoad>
bool TryLoad(THolder& AHolder, const QString& AText, TLoad ALoad)
{
    try {
        ALoad(AHolder, AText);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

// Reads every member of AObject and of the objects and lists it holds.
void ReadEveryMember(const QObject& AObject);

void ReadEveryMember(const TObjectListBase& AList)
{
    for (int i = 0; i < AList.Count(); ++i)
        ReadEveryMember(*AList.ItemAt(i));
}

void ReadEveryMember(const QObject& AObject)
{
    const QMetaObject* meta = AObject.metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QVariant value = meta->property(i).read(&AObject);
        if (value.metaType() == QMetaType::fromType<TObjectListBase*>()) {
            if (const auto* list = value.value<TObjectListBase*>())
                ReadEveryMember(*list);
        } else if (value.metaType().flags() & QMetaType::PointerToQObject) {
            if (const QObject* child = value.value<QObject*>())
                ReadEveryMember(*child);
        }
    }
}

template <typename TNew, typename TLoad, typename TSave>
void CheckRoundTrip(const QString& AText, const QString& AClass, TNew ANew, TLoad ALoad,
                    TSave ASave)
{
    auto first = ANew();
    if (!TryLoad(*first, AText, ALoad))
        return;
    ReadEveryMember(*first);
    QString written;
    try {
        written = ASave(*first);
    } catch (const Exception& e) {
        FuzzFailure("what was read cannot be written", AClass + ": " + e.Message());
    }
    auto second = ANew();
    try {
        ALoad(*second, written);
    } catch (const Exception& e) {
        FuzzFailure("what was written cannot be read",
                    AClass + ": " + written + "\n" + e.Message());
    }
    const QString rewritten = ASave(*second);
    FUZZ_CHECK(SameApartFromScrambling(rewritten, written),
               AClass + ":\n" + written + "\n" + rewritten);
}

// What a load gave: the error, or what the object writes.
template <typename TNew, typename TLoad, typename TSave>
QString Outcome(TNew ANew, TLoad ALoad, TSave ASave)
{
    auto target = ANew();
    try {
        ALoad(*target);
    } catch (const Exception& e) {
        return "error: " + e.Message();
    }
    try {
        return ASave(*target);
    } catch (const Exception& e) {
        return "write error: " + e.Message();
    }
}

bool SameOutcome(const QString& A, const QString& B)
{
    const bool failed = A.startsWith("error: ") || A.startsWith("write error: ");
    return failed ? A == B : SameApartFromScrambling(A, B);
}

// The bytes read as their text; the text as Qt's parser reads it, or failing
// with its error where that parser fails (AObject: the text must hold an object).
template <typename TNew, typename TSave, typename TLoadUtf8, typename TLoadText,
          typename TLoadValue>
void CheckReadersAgree(const QByteArray& ABytes, const QString& AClass, bool AObject, TNew ANew,
                       TSave ASave, TLoadUtf8 ALoadUtf8, TLoadText ALoadText, TLoadValue ALoadValue)
{
    // Objects that stamp the moment they are made (a server message) are all
    // made at one moment here, or no two would write the same.
    struct TStoppedClock
    {
        TStoppedClock()
        {
            TClock::SetNow([] { return TDateTime::EncodeDateTime(2024, 5, 17, 8, 30, 0); });
        }
        ~TStoppedClock() { TClock::SetNow({}); }
    } stoppedClock;
    const QString text = QString::fromUtf8(ABytes);
    const QString fromText = Outcome(
        ANew, [&](auto& ATarget) { ALoadText(ATarget, text); }, ASave);
    const QString fromBytes = Outcome(
        ANew, [&](auto& ATarget) { ALoadUtf8(ATarget, ABytes); }, ASave);
    FUZZ_CHECK(SameOutcome(fromBytes, fromText), AClass + ":\n" + fromBytes + "\n" + fromText);
    // Bytes that are clean UTF-8 are read as they are: their text gives them back.
    if (QUtf8StringView(ABytes).isValidUtf8() && !ABytes.startsWith("\xEF\xBB\xBF"))
        FUZZ_CHECK(text.toUtf8() == ABytes, AClass);

    if (IsEmpty(text))
        return;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        FUZZ_CHECK(fromText.startsWith("error: ") && fromText.contains(error.errorString()),
                   AClass + ": " + error.errorString() + "\n" + fromText);
        return;
    }
    if (AObject && !document.isObject()) {
        FUZZ_CHECK(fromText.endsWith("JSON object expected"), AClass + ": " + fromText);
        return;
    }
    const QJsonValue value =
        document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    const QString fromValue = Outcome(
        ANew, [&](auto& ATarget) { ALoadValue(ATarget, value); }, ASave);
    FUZZ_CHECK(SameOutcome(fromText, fromValue), AClass + ":\n" + fromText + "\n" + fromValue);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzApplication();
    RegisterTransferObjects();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize)
{
    if (ASize < 1)
        return 0;
    const TClass& picked = Classes[(AData[0] & 0x7F) % std::size(Classes)];
    const QMetaObject* const objectClass = picked.Meta;
    // Lists create their items by the class's invokable constructor.
    const bool asList = (AData[0] & 0x80) && objectClass->constructorCount() > 0;
    const QByteArray bytes = BytesOf(AData + 1, ASize - 1);
    const QString text = QString::fromUtf8(bytes);

    if (asList) {
        CheckReadersAgree(
            bytes, "list of " + ClassName(objectClass), false,
            [objectClass] { return std::make_unique<TObjectList<QObject>>(objectClass); },
            [](const TObjectList<QObject>& AList) {
                return TJsonUtils::SaveObjectToString(&AList);
            },
            [](TObjectList<QObject>& AList, const QByteArray& ABytes) {
                TJsonUtils::LoadObjectFromUtf8(&AList, ABytes);
            },
            [](TObjectList<QObject>& AList, const QString& AText) {
                TJsonUtils::LoadObjectFromString(&AList, AText);
            },
            [](TObjectList<QObject>& AList, const QJsonValue& AValue) {
                TJsonUtils::LoadObjectFromValue(&AList, AValue);
            });
        CheckRoundTrip(
            text, "list of " + ClassName(objectClass),
            [objectClass] { return std::make_unique<TObjectList<QObject>>(objectClass); },
            [](TObjectList<QObject>& AList, const QString& AText) {
                TJsonUtils::LoadObjectFromString(&AList, AText);
            },
            [](const TObjectList<QObject>& AList) {
                return TJsonUtils::SaveObjectToString(&AList);
            });
    } else {
        CheckReadersAgree(
            bytes, ClassName(objectClass), true, [&picked] { return picked.New(); },
            [](const QObject& AObject) { return TJsonUtils::SaveObjectToString(&AObject); },
            [](QObject& AObject, const QByteArray& ABytes) {
                TJsonUtils::LoadObjectFromUtf8(&AObject, ABytes);
            },
            [](QObject& AObject, const QString& AText) {
                TJsonUtils::LoadObjectFromString(&AObject, AText);
            },
            [](QObject& AObject, const QJsonValue& AValue) {
                TJsonUtils::LoadObjectFromValue(&AObject, AValue);
            });
        CheckRoundTrip(
            text, ClassName(objectClass), [&picked] { return picked.New(); },
            [](QObject& AObject, const QString& AText) {
                TJsonUtils::LoadObjectFromString(&AObject, AText);
            },
            [](const QObject& AObject) { return TJsonUtils::SaveObjectToString(&AObject); });
    }
    return 0;
}
