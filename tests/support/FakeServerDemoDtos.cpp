/*
 * Serves the generic /dtos resource of the demo server from in-memory tables built from the demo
 * data: downtime reasons, job types, and job resources whose shifts and job types are detail
 * lists. AddDemoDtoAnswers builds one TDemoDtos that the GET, POST, PUT and DELETE handlers share.
 * Handle splits the raw path into segments; the segment after "dtos" (and an optional "obj") names
 * the table, and the rest choose list, first, last, prior, next, insert, update or delete. A list
 * filters by the condition query document, then sorts, then paginates, then trims blobs and
 * details according to the options. Every change happens under one mutex.
 */
#include "FakeServerDemoDtos.h"

#include "FakeServer.h"
#include "FakeServerDemoData.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <algorithm>
#include <map>
#include <mutex>

namespace {

QString Text(const char* AText)
{
    // Demo strings are UTF-8 source literals, so accented titles keep their characters.
    return QString::fromUtf8(AText);
}

TFakeAnswer JsonAnswer(const QJsonValue& AValue, int AStatus = 200)
{
    // QJsonDocument holds only an array or an object, so a scalar passed here goes through
    // toObject and becomes an empty object. Compact output keeps the body on one line.
    const QJsonDocument document =
        AValue.isArray() ? QJsonDocument(AValue.toArray()) : QJsonDocument(AValue.toObject());
    return TFakeAnswer::Json(document.toJson(QJsonDocument::Compact), AStatus);
}

TFakeAnswer NoContent()
{
    TFakeAnswer answer;
    answer.Status = 204;
    return answer;
}

// The same text goes out twice: as the message, and paired with the code as the single entry of
// the list.
TFakeAnswer BusinessError(int AStatus, const char* ACode, const QString& AText)
{
    return TFakeAnswer::Error(AStatus, {QStringLiteral("EBusinessException"),
                                        AText,
                                        {{QString::fromLatin1(ACode), AText}},
                                        QString()});
}

TFakeAnswer NotFound()
{
    // Used for an unknown table, an unknown path shape and an unknown slug alike.
    return BusinessError(404, "DT001", QStringLiteral("Registro não encontrado."));
}

// "Centro de usinagem 01" gives "centro-de-usinagem-01".
QString Slugify(const QString& AText)
{
    // Decomposition form D splits an accent off its letter, and the loop drops the mark as neither
    // letter, digit, space nor hyphen. So "Manutenção corretiva" gives "manutencao-corretiva". A
    // run of spaces or hyphens becomes one hyphen, and none is added at the start.
    QString slug;
    for (const QChar ch : AText.normalized(QString::NormalizationForm_D).toLower()) {
        if ((ch >= u'a' && ch <= u'z') || (ch >= u'0' && ch <= u'9'))
            slug += ch;
        else if (ch.isSpace() || ch == u'-')
            slug += slug.endsWith(u'-') || slug.isEmpty() ? QString() : QStringLiteral("-");
    }
    return slug;
}

// --- conditions, sort and pagination as the real server applies them ---------

QJsonValue MemberOf(const QJsonObject& ARecord, const QString& AField)
{
    // Field names in conditions and sorts match keys in any case, so "slug" finds "Slug". A
    // missing field gives an undefined value, which MatchesItem counts as null.
    for (auto it = ARecord.begin(); it != ARecord.end(); ++it)
        if (it.key().compare(AField, Qt::CaseInsensitive) == 0)
            return it.value();
    return QJsonValue();
}

// Returns below, at or above zero as the record value is below, equal to or above the condition
// text. With FieldType "ftInteger", value 5 against "10" gives -1. Text that does not parse as a
// number compares as 0.
int CompareValues(const QJsonValue& AValue, const QString& AText, const QString& AFieldType)
{
    if (AFieldType == u"ftInteger" || AFieldType == u"ftFloat") {
        const double a = AValue.toDouble();
        const double b = AText.toDouble();
        return a < b ? -1 : a > b ? 1 : 0;
    }
    if (AFieldType == u"ftBoolean") {
        const QString text = AText.trimmed();
        // Only "1", "True" or "T" (any case) read as true, so a true member against "t" gives 1 -
        // 1 = 0, a match.
        const bool b = text == u"1" || text.compare(u"True", Qt::CaseInsensitive) == 0 ||
                       text.compare(u"T", Qt::CaseInsensitive) == 0;
        return int(AValue.toBool()) - int(b);
    }
    // Any other field type, or none, compares the value's text case-insensitively.
    return AValue.toVariant().toString().compare(AText, Qt::CaseInsensitive);
}

bool MatchesItem(const QJsonObject& ARecord, const QJsonObject& AItem)
{
    const QJsonValue value = MemberOf(ARecord, AItem.value(u"Field").toString());
    const QString text = AItem.value(u"Value").toString();
    const QString relation = AItem.value(u"Relation").toString();
    // An absent member, JSON null and an empty string all count as null, so a job resource without
    // a picture (Picture "") passes IsNull.
    const bool isNull =
        value.isUndefined() || value.isNull() || (value.isString() && value.toString().isEmpty());
    if (relation == u"IsNull")
        return isNull;
    if (relation == u"IsNotNull")
        return !isNull;
    // The text relations ignore FieldType and search the value's text, so an Id of 10 contains
    // "1".
    const QString valueText = value.toVariant().toString();
    if (relation == u"StartsWith")
        return valueText.startsWith(text, Qt::CaseInsensitive);
    if (relation == u"EndsWith")
        return valueText.endsWith(text, Qt::CaseInsensitive);
    if (relation == u"Contains")
        return valueText.contains(text, Qt::CaseInsensitive);
    const int order = CompareValues(value, text, AItem.value(u"FieldType").toString());
    if (relation == u"Different")
        return order != 0;
    if (relation == u"LessThan")
        return order < 0;
    if (relation == u"LessThanOrEqual")
        return order <= 0;
    if (relation == u"GreatherThan")
        return order > 0;
    if (relation == u"GreatherThanOrEqual")
        return order >= 0;
    // Equals, and also the answer for a missing or unrecognised relation.
    return order == 0;
}

// A group holds when all (IsAnd) or any (IsOr) of its criteria and sub-groups
// hold; an empty group holds.
bool Matches(const QJsonObject& ARecord, const QJsonObject& ACondition)
{
    // Criteria are evaluated first, then sub-groups recursively; both feed one result list.
    QList<bool> results;
    for (const QJsonValue item : ACondition.value(u"Items").toArray())
        results.append(MatchesItem(ARecord, item.toObject()));
    for (const QJsonValue group : ACondition.value(u"Conditions").toArray())
        results.append(Matches(ARecord, group.toObject()));
    if (ACondition.value(u"Logic").toString() == u"IsOr")
        return results.isEmpty() || results.contains(true);
    // Any Logic other than "IsOr", including none, combines with AND. An empty condition object
    // therefore holds for every record.
    return !results.contains(false);
}

int CompareMembers(const QJsonValue& A, const QJsonValue& B)
{
    // When either side is a number both convert to double, so a missing member sorts as 0 against
    // numbers.
    if (A.isDouble() || B.isDouble())
        return A.toDouble() < B.toDouble() ? -1 : A.toDouble() > B.toDouble() ? 1 : 0;
    if (A.isBool() || B.isBool())
        return int(A.toBool()) - int(B.toBool());
    // Strings order by the current locale, not by code points.
    return A.toString().localeAwareCompare(B.toString());
}

void Sort(QList<QJsonObject>& ARecords, const QJsonObject& ASort)
{
    const QJsonArray items = ASort.value(u"Items").toArray();
    // The stable sort keeps id order among records that tie on every sort item, and an empty Items
    // list leaves the order untouched.
    std::stable_sort(
        ARecords.begin(), ARecords.end(), [&items](const QJsonObject& A, const QJsonObject& B) {
            for (const QJsonValue item : items) {
                const QString field = item.toObject().value(u"Field").toString();
                const int order = CompareMembers(MemberOf(A, field), MemberOf(B, field));
                if (order != 0)
                    return item.toObject().value(u"Order").toString() == u"Desc" ? order > 0
                                                                                 : order < 0;
            }
            return false;
        });
}

// --- the tables -----------------------------------------------------------------

// One record type: its records in the order of their ids, which members are
// blobs and which are detail lists (left out when the options ask so).
struct TDtoTable
{
    // Kept in id order: the demo lists are built in ascending ids and inserts append the highest
    // id plus one. first, last, prior and next rely on this position.
    QList<QJsonObject> Records;
    // Blanked to an empty string when options are sent without LoadBlobs.
    QStringList Blobs;
    // Removed from each record when options are sent without LoadDetails.
    QStringList Details;
    // One counter serves both detail kinds across all records of the table. Torno CNC 01 gets
    // shifts 1 and 2 and job type 3, and Torno CNC 02 continues at 4.
    int NextDetailId = 1;
};

QJsonObject MainMembers(int AId, const QString& ASlug, bool AInactive)
{
    // Each record and each detail row starts at Version 1; Update raises it.
    return {{QStringLiteral("Id"), AId},
            {QStringLiteral("Slug"), ASlug},
            {QStringLiteral("Version"), 1},
            {QStringLiteral("Inactive"), AInactive}};
}

QJsonObject With(QJsonObject AObject, const QJsonObject& AMembers)
{
    // A member in AMembers overwrites a member of the same name in the copy, so the order of the
    // two arguments decides which side wins.
    for (auto it = AMembers.begin(); it != AMembers.end(); ++it)
        AObject.insert(it.key(), it.value());
    return AObject;
}

TDtoTable JobDowntimes(const TDemoData& AData)
{
    TDtoTable table;
    for (const TDemoJobDowntime& reason : AData.JobDowntimes)
        table.Records.append(With(MainMembers(reason.Id, Text(reason.Slug), reason.Inactive),
                                  {{QStringLiteral("Title"), Text(reason.Title)},
                                   {QStringLiteral("Description"), Text(reason.Description)}}));
    return table;
}

TDtoTable JobTypes(const TDemoData& AData)
{
    TDtoTable table;
    for (const TDemoJobType& jobType : AData.JobTypes)
        table.Records.append(With(MainMembers(jobType.Id, Slugify(Text(jobType.Name)), false),
                                  {{QStringLiteral("Name"), Text(jobType.Name)}}));
    return table;
}

// Every active job resource works in the two shifts of the day, the inactive
// one in none; its job types are its main type and the others it takes.
TDtoTable JobResources(const TDemoData& AData, const QHash<int, QByteArray>& APictures)
{
    static const std::pair<int, const char*> shifts[] = {{1, "1º turno"}, {2, "2º turno"}};
    TDtoTable table;
    table.Blobs = {QStringLiteral("Picture")};
    table.Details = {QStringLiteral("Shifts"), QStringLiteral("JobTypes")};
    for (const TDemoJobResource& jobResource : AData.JobResources) {
        QJsonArray shiftList;
        for (const auto& [shiftId, title] : shifts) {
            // The inactive Cabine de pintura 01 thus gets an empty Shifts list.
            if (jobResource.Inactive)
                break;
            // Detail rows carry an empty slug and are reached only through their record.
            shiftList.append(With(MainMembers(table.NextDetailId++, QString(), false),
                                  {{QStringLiteral("JobResourceId"), jobResource.Id},
                                   {QStringLiteral("ShiftId"), shiftId},
                                   {QStringLiteral("ShiftTitle"), Text(title)},
                                   {QStringLiteral("ShiftInactive"), false}}));
        }
        QJsonArray typeList;
        // The main type comes first, then the others. Centro de usinagem 01 lists type 2 with
        // MainType true, then type 1 with MainType false.
        for (const int jobTypeId :
             QList<int>{jobResource.MainJobTypeId} + jobResource.OtherJobTypeIds) {
            const auto jobType = std::find_if(
                AData.JobTypes.begin(), AData.JobTypes.end(),
                [jobTypeId](const TDemoJobType& AType) { return AType.Id == jobTypeId; });
            typeList.append(
                With(MainMembers(table.NextDetailId++, QString(), false),
                     {{QStringLiteral("JobResourceId"), jobResource.Id},
                      {QStringLiteral("JobTypeId"), jobTypeId},
                      {QStringLiteral("JobTypeName"), Text(jobType->Name)},
                      {QStringLiteral("JobTypeInactive"), false},
                      {QStringLiteral("MainType"), jobTypeId == jobResource.MainJobTypeId}}));
        }
        table.Records.append(
            With(MainMembers(jobResource.Id, Slugify(Text(jobResource.Name)), jobResource.Inactive),
                 {{QStringLiteral("Name"), Text(jobResource.Name)},
                  {QStringLiteral("Picture"),
                   QString::fromLatin1(APictures.value(jobResource.Id).toBase64())},
                  {QStringLiteral("Shifts"), shiftList},
                  {QStringLiteral("JobTypes"), typeList}}));
    }
    return table;
}

// What the demo server keeps of the generic resource. Changes last until it stops.
class TDemoDtos final
{
public:
    TDemoDtos(const TDemoData& AData, const QHash<int, QByteArray>& APictures)
    {
        // Table names are matched exactly, in case too, against the first segment after "dtos".
        FTables[QStringLiteral("tjobdowntimedto")] = JobDowntimes(AData);
        FTables[QStringLiteral("tjobtypedto")] = JobTypes(AData);
        FTables[QStringLiteral("tjobresourcedto")] = JobResources(AData, APictures);
    }

    TFakeAnswer Handle(const TFakeRequest& ARequest)
    {
        // A slug is one segment of the raw path: "/" inside it arrives as %2F.
        QStringList segments;
        // The raw path is split before percent-decoding, so an encoded slash stays inside its
        // segment. Leading and doubled slashes leave empty pieces, which are skipped.
        // "/dtos/tjobtypedto/fresagem" gives tjobtypedto and fresagem after "dtos" is removed.
        for (const QByteArray& segment : ARequest.RawPath.split('/'))
            if (!segment.isEmpty())
                segments.append(QString::fromUtf8(QByteArray::fromPercentEncoding(segment)));
        segments.removeFirst(); // "dtos"
        // In the "obj" form the body is the record itself rather than wrapped in ChangeObj, and
        // only POST and PUT are routed for it.
        const bool whole = !segments.isEmpty() && segments.first() == u"obj";
        if (whole)
            segments.removeFirst();
        if (segments.isEmpty())
            return NotFound();

        // The lock is held until the answer is built, so a list never sees a half-applied change.
        std::lock_guard lock(FLock);
        const auto found = FTables.find(segments.first());
        if (found == FTables.end())
            return NotFound();
        TDtoTable& table = found->second;
        const QString& method = ARequest.Method;
        const qsizetype count = segments.size();
        // A body that is not a JSON object parses to an empty one, so a POST without a body stores
        // only the main members.
        const QJsonObject body = QJsonDocument::fromJson(ARequest.Body).object();
        const QJsonObject changed = whole ? body : body.value(u"ChangeObj").toObject();

        if (method == u"GET" && count == 1 && !whole)
            return List(table, ARequest);
        if (method == u"GET" && count == 2 && !whole && segments[1] == u"first")
            return table.Records.isEmpty() ? NotFound() : JsonAnswer(table.Records.first());
        if (method == u"GET" && count == 2 && !whole && segments[1] == u"last")
            return table.Records.isEmpty() ? NotFound() : JsonAnswer(table.Records.last());
        if (method == u"GET" && count == 3 && !whole &&
            (segments[2] == u"prior" || segments[2] == u"next")) {
            // Neighbours are taken by position. "torno-cnc-02/prior" gives Torno CNC 01. prior of
            // the first record, next of the last, and an unknown slug all give 404.
            const qsizetype index = IndexOf(table, segments[1]);
            const qsizetype neighbour = index + (segments[2] == u"prior" ? -1 : 1);
            if (index < 0 || neighbour < 0 || neighbour >= table.Records.size())
                return NotFound();
            return JsonAnswer(table.Records[neighbour]);
        }
        if (method == u"POST" && count == 1)
            return Insert(table, changed);
        if (method == u"PUT" && count == 2)
            return Update(table, segments[1], changed);
        if (method == u"DELETE" && count == 2 && !whole) {
            const qsizetype index = IndexOf(table, segments[1]);
            if (index < 0)
                return NotFound();
            // The remaining records keep their order.
            table.Records.removeAt(index);
            return NoContent();
        }
        return NotFound();
    }

private:
    static qsizetype IndexOf(const TDtoTable& ATable, const QString& ASlug)
    {
        // Slugs compare exactly, and the first match wins.
        for (qsizetype i = 0; i < ATable.Records.size(); ++i)
            if (ATable.Records[i].value(u"Slug").toString() == ASlug)
                return i;
        return -1;
    }

    static TFakeAnswer List(const TDtoTable& ATable, const TFakeRequest& ARequest)
    {
        const QJsonObject condition = ARequest.QueryDocument(QStringLiteral("condition")).object();
        QList<QJsonObject> records;
        for (const QJsonObject& record : ATable.Records)
            if (Matches(record, condition))
                records.append(record);
        Sort(records, ARequest.QueryDocument(QStringLiteral("sort")).object());

        const QJsonObject pagination =
            ARequest.QueryDocument(QStringLiteral("pagination")).object();
        // Offset 2 with Limit 3 over six records gives the third to fifth. An offset past the end
        // gives an empty list, and a Limit of 0 or none means no limit.
        const int offset = pagination.value(u"Offset").toInt();
        const int limit = pagination.value(u"Limit").toInt();
        records = records.mid(std::min<qsizetype>(offset, records.size()), limit > 0 ? limit : -1);

        // Without options the records come whole; with them, blobs and
        // details only when asked for.
        const QJsonDocument options = ARequest.QueryDocument(QStringLiteral("options"));
        QJsonArray list;
        for (QJsonObject record : records) {
            // Blobs are emptied rather than removed, so the member is still present in each
            // record.
            if (!options.isNull() && !options.object().value(u"LoadBlobs").toBool())
                for (const QString& blob : ATable.Blobs)
                    record.insert(blob, QString());
            if (!options.isNull() && !options.object().value(u"LoadDetails").toBool())
                for (const QString& detail : ATable.Details)
                    record.remove(detail);
            list.append(record);
        }
        return JsonAnswer(list);
    }

    // A new record takes the next id and, without a slug, one made from its
    // title or name.
    static TFakeAnswer Insert(TDtoTable& ATable, const QJsonObject& AObject)
    {
        // The new id is the highest stored id plus one, so deleting the last record frees its id
        // for the next insert. An empty table starts at 1.
        int id = 0;
        for (const QJsonObject& record : ATable.Records)
            id = std::max(id, record.value(u"Id").toInt());
        ++id;
        QString slug = AObject.value(u"Slug").toString();
        if (slug.isEmpty())
            slug = Slugify(AObject.value(u"Title").toString() + AObject.value(u"Name").toString());
        if (slug.isEmpty())
            slug = QString::number(id);
        // A duplicate slug is refused with 409, and nothing is stored.
        if (IndexOf(ATable, slug) >= 0)
            return BusinessError(
                409, "DT002",
                QStringLiteral("Já existe um registro com o identificador %1.").arg(slug));
        const QJsonObject record =
            With(AObject, MainMembers(id, slug, AObject.value(u"Inactive").toBool()));
        ATable.Records.append(record);
        return JsonAnswer(record, 201);
    }

    // The members sent replace the stored ones; the id stays, the version counts up.
    static TFakeAnswer Update(TDtoTable& ATable, const QString& ASlug, const QJsonObject& AObject)
    {
        // Members not sent keep their values. A sent Slug renames the record, and later requests
        // must use the new slug.
        const qsizetype index = IndexOf(ATable, ASlug);
        if (index < 0)
            return NotFound();
        QJsonObject& record = ATable.Records[index];
        const QJsonValue id = record.value(u"Id");
        const int version = record.value(u"Version").toInt();
        record = With(record, AObject);
        // Id is put back so the update cannot change it, and a record at Version 1 moves to 2.
        record.insert(QStringLiteral("Id"), id);
        record.insert(QStringLiteral("Version"), version + 1);
        return NoContent();
    }

    // Requests are answered on several server threads at once.
    std::mutex FLock;
    // Keyed by table name; each TDtoTable is built once in the constructor and changed in place
    // afterwards.
    std::map<QString, TDtoTable> FTables;
};

} // namespace

void AddDemoDtoAnswers(TFakeServer& AServer, const QHash<int, QByteArray>& AJobResourcePictures)
{
    // One shared object serves all four handlers, so a change made through PUT shows in later
    // GETs. Each lambda's copy of the pointer keeps it alive for as long as the handler is held.
    const auto dtos = std::make_shared<TDemoDtos>(DemoData(), AJobResourcePictures);
    for (const char* method : {"GET", "POST", "PUT", "DELETE"})
        AServer.AnswerBelow(
            QString::fromLatin1(method), QStringLiteral("/dtos"),
            [dtos](const TFakeRequest& ARequest) { return dtos->Handle(ARequest); });
}
