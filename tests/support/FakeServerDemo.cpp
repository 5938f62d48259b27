/*
 * Scripts a TFakeServer with a stateful demo of the application server. It covers a health check,
 * login, recovery and logout, employee and job-resource endpoints, the lists of open timesheets,
 * and the actions that start and finish setups, productions, downtimes and whole operations.
 * AddDemoAnswers builds one TDemoTimesheets from DemoData and hands it to every handler through a
 * captured shared pointer, so all routes see the same state. Paths that carry an id or a slug are
 * registered one by one for the demo data's entries, so any other id falls through to the server's
 * 404. The changing state sits under the demo object's own lock, because requests arrive on
 * several threads.
 */
#include "FakeServerDemo.h"

#include "FakeServer.h"
#include "FakeServerDemoData.h"
#include "FakeServerDemoDtos.h"
#include "framework/Nx.AppUtils.h"
#include "framework/Nx.Functions.h"
#include "framework/Nx.Hash.h"
#include "framework/Nx.ResourceUtils.h"

#include <QBuffer>
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QSet>
#include <map>
#include <mutex>

namespace {

// The health check names the terminal's own product, read from the same
// application information the terminal compares it with.
TFakeAnswer Healthcheck(const QStringList& AAppInfo, const QDateTime& AStartedAt)
{
    const auto value = [&AAppInfo](const char* AKey) {
        return TAppUtils::AppInfoValue(AAppInfo, QString::fromLatin1(AKey));
    };
    // OnlineTimespan is the whole number of seconds since startedAt, formatted by
    // SecondsToTimeString. The other fields are read from the application information on every
    // request.
    const QJsonObject body{
        {QStringLiteral("LegalCopyright"), value("APPINFO_LEGAL_COPYRIGHT")},
        {QStringLiteral("ProductName"), value("APPINFO_PRODUCT_NAME")},
        {QStringLiteral("Homepage"), value("APPINFO_HOME_PAGE")},
        {QStringLiteral("Version"), value("APPINFO_VERSION_NO")},
        {QStringLiteral("Comments"), QStringLiteral("Development server with demo data")},
        {QStringLiteral("OnlineTimespan"),
         SecondsToTimeString(int(AStartedAt.secsTo(QDateTime::currentDateTimeUtc())))},
    };
    return TFakeAnswer::Json(QJsonDocument(body).toJson(QJsonDocument::Compact));
}

// --- answers ------------------------------------------------------------------

TFakeAnswer JsonAnswer(const QJsonArray& AList)
{
    // Compact JSON with status 200 and the default JSON content type.
    return TFakeAnswer::Json(QJsonDocument(AList).toJson(QJsonDocument::Compact));
}

TFakeAnswer JsonAnswer(const QJsonObject& AObject)
{
    return TFakeAnswer::Json(QJsonDocument(AObject).toJson(QJsonDocument::Compact));
}

TFakeAnswer NoContent()
{
    // 204 with an empty body, so the server sets no content at all.
    TFakeAnswer answer;
    answer.Status = 204;
    return answer;
}

TFakeAnswer BusinessError(int AStatus, const char* ACode, const QString& AText)
{
    // Every business error shares the same class, with the text as its details, and has a single
    // message made of the code and the same text.
    return TFakeAnswer::Error(AStatus, {QStringLiteral("EBusinessException"),
                                        AText,
                                        {{QString::fromLatin1(ACode), AText}},
                                        QString()});
}

TFakeAnswer InvalidReference()
{
    // The one answer for a body that names an unknown or inactive employee, job resource,
    // operation or reason, or that lacks an expected field.
    return BusinessError(400, "TS004",
                         QStringLiteral("Colaborador, recurso, operação ou motivo de parada "
                                        "inexistente ou inativo."));
}

// --- values as the server writes them -----------------------------------------

QString Text(const char* AText)
{
    // The demo data's C strings are read as UTF-8.
    return QString::fromUtf8(AText);
}

// Wall-clock time marked "Z", without any zone conversion: the terminal reads
// date-times that way and compares them with its own clock.
QString DateTimeText(const QDateTime& AValue)
{
    return AValue.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + u'Z';
}

QString Base64(const QByteArray& ABytes)
{
    // Standard Base64 without line breaks; an empty array, as for a picture that was never drawn,
    // gives an empty string.
    return QString::fromLatin1(ABytes.toBase64());
}

QString KindName(TDemoTimesheetKind AKind)
{
    // Downtime breaks out to the final return, which also serves any value outside the three
    // listed.
    switch (AKind) {
    case TDemoTimesheetKind::Setup:
        return QStringLiteral("Setup");
    case TDemoTimesheetKind::Production:
        return QStringLiteral("Production");
    case TDemoTimesheetKind::Downtime:
        break;
    }
    return QStringLiteral("Downtime");
}

// What the user reads when a timesheet of this kind is not running.
QString NotRunningText(TDemoTimesheetKind AKind)
{
    switch (AKind) {
    case TDemoTimesheetKind::Setup:
        return QStringLiteral("Não há setup em andamento nesta operação.");
    case TDemoTimesheetKind::Production:
        return QStringLiteral("Não há produção em andamento nesta operação.");
    case TDemoTimesheetKind::Downtime:
        break;
    }
    return QStringLiteral("Não há motivo de parada em andamento nesta operação.");
}

// Linear search over the list; the first item with the id wins, and nullptr means no item has it.
template <typename T> const T* FindById(const QList<T>& AList, int AId)
{
    for (const T& item : AList)
        if (item.Id == AId)
            return &item;
    return nullptr;
}

// --- pictures -----------------------------------------------------------------

constexpr int PictureSize = 88;

// Encodes into an in-memory buffer; a failed save leaves the bytes empty.
QByteArray ToPng(const QImage& AImage)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    AImage.save(&buffer, "PNG");
    return bytes;
}

// A head and shoulders on the employee's colour.
QByteArray DrawAvatar(QRgb AColor)
{
    // Coordinates are in the 88-pixel square. The head is a 16-pixel-radius circle centred at (44,
    // 34). The shoulders are an ellipse starting at y 56 and 56 high, so it runs to 112 and is
    // clipped at the bottom edge.
    QImage image(PictureSize, PictureSize, QImage::Format_ARGB32);
    image.fill(AColor);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 220));
    painter.drawEllipse(QPointF(44, 34), 16, 16);
    painter.drawEllipse(QRectF(14, 56, 60, 56));
    painter.end();
    return ToPng(image);
}

// A machine on its bench, on the job resource's colour.
QByteArray DrawJobResourcePicture(QRgb AColor)
{
    // A bench bar near the bottom and a machine body above it in near-white, then a dial and a
    // panel in the same colour darkened by a factor of 1.4.
    QImage image(PictureSize, PictureSize, QImage::Format_ARGB32);
    image.fill(AColor);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 230));
    painter.drawRoundedRect(QRectF(12, 62, 64, 12), 3, 3);
    painter.drawRoundedRect(QRectF(20, 22, 48, 36), 4, 4);
    painter.setBrush(QColor(AColor).darker(140));
    painter.drawEllipse(QPointF(36, 40), 9, 9);
    painter.drawRect(QRectF(50, 32, 10, 16));
    painter.end();
    return ToPng(image);
}

// --- the timesheets -----------------------------------------------------------

// What the demo server remembers between requests: the job-resource links,
// the open timesheets and the finished operations. An action changes exactly
// the status it stands for; nothing else of the real server's rules is copied.
class TDemoTimesheets final
{
public:
    // Links start as each employee's JobResourceIds. Pictures are drawn only for nonzero colours,
    // so a zero colour later gives an empty Base64 field. Open timesheets from the data are dated
    // back from the current local time: StartedMinutesAgo 15 gives a start 900 seconds earlier. A
    // second entry for the same operation replaces the first.
    explicit TDemoTimesheets(const TDemoData& AData) : FData(AData)
    {
        for (const TDemoEmployee& employee : FData.Employees) {
            FLinks.insert(employee.Id, employee.JobResourceIds);
            if (employee.AvatarColor != 0)
                FAvatars.insert(employee.Id, DrawAvatar(employee.AvatarColor));
        }
        for (const TDemoJobResource& jobResource : FData.JobResources)
            if (jobResource.PictureColor != 0)
                FPictures.insert(jobResource.Id, DrawJobResourcePicture(jobResource.PictureColor));
        const QDateTime now = QDateTime::currentDateTime();
        for (const TDemoOpenTimesheet& open : FData.OpenTimesheets)
            FOpen[open.OperationId] = {open.Kind, open.EmployeeId, open.JobResourceId,
                                       open.JobDowntimeId,
                                       now.addSecs(-60 * open.StartedMinutesAgo)};
    }

    TFakeAnswer Employees() const
    {
        // Only employees who execute timesheets are listed. Each row carries the kind of the
        // employee's most recently started open timesheet, or Idle.
        std::lock_guard lock(FLock);
        QJsonArray list;
        for (const TDemoEmployee& employee : FData.Employees) {
            if (!employee.ExecutesTimeSheet)
                continue;
            QJsonObject row = EmployeeJson(employee);
            row.insert(QStringLiteral("TimesheetStatus"), StatusWhere([&](const TOpen& AOpen) {
                           return AOpen.EmployeeId == employee.Id;
                       }));
            list.append(row);
        }
        return JsonAnswer(list);
    }

    TFakeAnswer JobResources(int AEmployeeId) const
    {
        // Follows the employee's current links in their stored order and skips ids that are
        // unknown or inactive. An employee with no links gives an empty list.
        std::lock_guard lock(FLock);
        QJsonArray list;
        for (const int id : FLinks.value(AEmployeeId)) {
            const TDemoJobResource* jobResource = FindById(FData.JobResources, id);
            if (!jobResource || jobResource->Inactive)
                continue;
            QJsonObject row = JobResourceJson(*jobResource);
            row.insert(QStringLiteral("TimesheetStatus"),
                       StatusWhere([id](const TOpen& AOpen) { return AOpen.JobResourceId == id; }));
            list.append(row);
        }
        return JsonAnswer(list);
    }

    // The unfinished operations of the job types the job resource works on.
    TFakeAnswer Operations(int AJobResourceId) const
    {
        std::lock_guard lock(FLock);
        const TDemoJobResource* jobResource = FindById(FData.JobResources, AJobResourceId);
        QJsonArray list;
        for (const TDemoOperation& operation : FData.Operations) {
            // An operation belongs to the list if its job type is the resource's main one or one
            // of its others, and it is not finished. OrderIndex counts only the kept rows, from 1,
            // so skipped operations leave no gaps.
            const bool main = operation.JobTypeId == jobResource->MainJobTypeId;
            if (FFinished.contains(operation.Id) ||
                (!main && !jobResource->OtherJobTypeIds.contains(operation.JobTypeId)))
                continue;
            QJsonObject row = OperationJson(operation);
            row.insert(QStringLiteral("OrderIndex"), list.size() + 1);
            row.insert(QStringLiteral("IsMainJobType"), main);
            const auto open = FOpen.find(operation.Id);
            // The status here is per operation: the kind open on it, or Idle.
            row.insert(QStringLiteral("TimesheetStatus"),
                       open == FOpen.end() ? QStringLiteral("Idle") : KindName(open->second.Kind));
            list.append(row);
        }
        return JsonAnswer(list);
    }

    TFakeAnswer Opened(bool ADowntimes) const
    {
        // ADowntimes picks which part of FOpen is listed. Downtimes come with their reason and
        // start time. Setups and productions come with the expected times and the seconds elapsed
        // since they started. Rows follow operation id order, since FOpen is an ordered map.
        std::lock_guard lock(FLock);
        const QDateTime now = QDateTime::currentDateTime();
        QJsonArray list;
        for (const auto& [operationId, open] : FOpen) {
            if ((open.Kind == TDemoTimesheetKind::Downtime) != ADowntimes)
                continue;
            QJsonObject row = OpenedJson(operationId, open);
            if (ADowntimes) {
                const TDemoJobDowntime* reason = FindById(FData.JobDowntimes, open.JobDowntimeId);
                row.insert(QStringLiteral("JobDowntimeId"), open.JobDowntimeId);
                row.insert(QStringLiteral("JobDowntimeTitle"), Text(reason->Title));
                row.insert(QStringLiteral("StartDatetime"), DateTimeText(open.Start));
            } else {
                const TDemoOperation* operation = FindById(FData.Operations, operationId);
                row.insert(QStringLiteral("ExpectedSetupTimeInSeconds"),
                           operation->SetupTimeInSeconds);
                row.insert(QStringLiteral("ExpectedUnitaryTimeInSeconds"),
                           operation->UnitaryTimeInSeconds);
                // A production started 15 minutes earlier gives 900.
                row.insert(QStringLiteral("RegisteredTimeInSeconds"), int(open.Start.secsTo(now)));
            }
            list.append(row);
        }
        return JsonAnswer(list);
    }

    // A start replaces whatever was open on the operation.
    TFakeAnswer Start(TDemoTimesheetKind AKind, const TFakeRequest& ARequest)
    {
        // A missing or malformed body gives an empty object, so every id then reads as 0.
        const QJsonObject body = QJsonDocument::fromJson(ARequest.Body).object();
        const auto id = [&body](const char* AName) { return body.value(Text(AName)).toInt(); };
        const int operationId = id("ProdOrdItemOperationId");
        const TDemoEmployee* employee = FindById(FData.Employees, id("EmployeeId"));
        const TDemoJobResource* jobResource = FindById(FData.JobResources, id("JobResourceId"));
        const int jobDowntimeId = AKind == TDemoTimesheetKind::Downtime ? id("JobDowntimeId") : 0;
        // The checks against the fixed demo data run before the lock; only the finished set and
        // FOpen, which change, are read under it.
        if (!employee || !employee->ExecutesTimeSheet || !jobResource || jobResource->Inactive ||
            !FindById(FData.Operations, operationId) ||
            (AKind == TDemoTimesheetKind::Downtime && !IsActiveReason(jobDowntimeId)))
            return InvalidReference();

        std::lock_guard lock(FLock);
        // Starting anything on a finished operation is refused with 409 TS002; it does not reopen
        // the operation.
        if (FFinished.contains(operationId))
            return AlreadyFinished();
        // Overwrites whatever kind was open on the operation, even an entry started by a different
        // employee or job resource.
        FOpen[operationId] = {AKind, employee->Id, jobResource->Id, jobDowntimeId,
                              QDateTime::currentDateTime()};
        return NoContent();
    }

    TFakeAnswer Finish(TDemoTimesheetKind AKind, int AOperationId)
    {
        // Requires the same kind to be open on the operation. Finishing a setup while a production
        // runs gives 409 TS001 with the setup's text. The employee and the job resource are not
        // checked.
        std::lock_guard lock(FLock);
        const auto open = FOpen.find(AOperationId);
        if (open == FOpen.end() || open->second.Kind != AKind)
            return BusinessError(409, "TS001", NotRunningText(AKind));
        FOpen.erase(open);
        return NoContent();
    }

    // A finished operation leaves the lists, and what was open on it ends.
    TFakeAnswer FinishOperation(int AOperationId)
    {
        // Ending the open timesheet and marking the operation finished happen under one lock, so
        // Operations and Opened never see one change without the other. A second finish gives 409
        // TS002.
        std::lock_guard lock(FLock);
        if (FFinished.contains(AOperationId))
            return AlreadyFinished();
        FOpen.erase(AOperationId);
        FFinished.insert(AOperationId);
        return NoContent();
    }

    TFakeAnswer ReopenOperation(int AOperationId)
    {
        // Reopening only removes the operation from the finished set; whatever was open on it
        // before stays ended. An operation that is not finished gives 409 TS003.
        std::lock_guard lock(FLock);
        if (!FFinished.remove(AOperationId))
            return BusinessError(409, "TS003", QStringLiteral("A operação não está finalizada."));
        return NoContent();
    }

    // The caller is known by the token that the demo table gives each employee.
    TFakeAnswer Me(const TFakeRequest& ARequest) const
    {
        // The header must be exactly 'Bearer ' followed by the token; a missing header or any
        // other scheme gives 401. Only the fixed demo data is read, so no lock is taken.
        const QString authorization = ARequest.Header(QStringLiteral("Authorization"));
        for (const TDemoEmployee& employee : FData.Employees)
            if (authorization == QStringLiteral("Bearer ") + Text(employee.Token))
                return JsonAnswer(EmployeeJson(employee));
        return TFakeAnswer::Error(
            401, {QStringLiteral("EUnauthorizedException"),
                  QStringLiteral("Unknown bearer token"),
                  {{QStringLiteral("401"), QStringLiteral("Sessão inválida ou expirada.")}},
                  QString()});
    }

    TFakeAnswer UpdatePassword(const TFakeRequest& ARequest) const
    {
        // Accepts any string password for a known employee and keeps nothing; the answer is 204
        // and no state changes.
        const QJsonObject body = QJsonDocument::fromJson(ARequest.Body).object();
        if (!FindById(FData.Employees, body.value(QStringLiteral("EmployeeId")).toInt()) ||
            !body.value(QStringLiteral("NewPassword")).isString())
            return InvalidReference();
        return NoContent();
    }

    TFakeAnswer SelectJobResources(int AEmployeeId) const
    {
        // Unlike JobResources, lists every job resource, inactive ones included, and marks whether
        // the employee is currently linked to it.
        std::lock_guard lock(FLock);
        const QList<int> linked = FLinks.value(AEmployeeId);
        QJsonArray list;
        for (const TDemoJobResource& jobResource : FData.JobResources) {
            QJsonObject row = JobResourceJson(jobResource);
            row.insert(QStringLiteral("Inactive"), jobResource.Inactive);
            row.insert(QStringLiteral("Selected"), linked.contains(jobResource.Id));
            list.append(row);
        }
        return JsonAnswer(list);
    }

    TFakeAnswer UpdateJobResources(int AEmployeeId, const TFakeRequest& ARequest)
    {
        // The whole list is checked before the lock and before anything changes, so one unknown id
        // leaves the old links intact. Inactive resources are accepted, and the links become
        // exactly the ids sent, in order, duplicates included.
        const QJsonValue ids =
            QJsonDocument::fromJson(ARequest.Body).object().value(QStringLiteral("JobResourceIds"));
        if (!ids.isArray())
            return InvalidReference();
        QList<int> linked;
        for (const QJsonValue id : ids.toArray()) {
            if (!FindById(FData.JobResources, id.toInt()))
                return InvalidReference();
            linked.append(id.toInt());
        }
        std::lock_guard lock(FLock);
        FLinks.insert(AEmployeeId, linked);
        return NoContent();
    }

    // Drawn once at start and never changed, so read without the lock.
    const QHash<int, QByteArray>& JobResourcePictures() const { return FPictures; }

private:
    // One open timesheet. JobDowntimeId is 0 unless Kind is Downtime, and Start is in local time.
    struct TOpen
    {
        TDemoTimesheetKind Kind;
        int EmployeeId;
        int JobResourceId;
        int JobDowntimeId;
        QDateTime Start;
    };

    bool IsActiveReason(int AJobDowntimeId) const
    {
        // Unknown reasons and inactive reasons are refused alike.
        const TDemoJobDowntime* reason = FindById(FData.JobDowntimes, AJobDowntimeId);
        return reason && !reason->Inactive;
    }

    static TFakeAnswer AlreadyFinished()
    {
        return BusinessError(409, "TS002", QStringLiteral("A operação já foi finalizada."));
    }

    // The kind of the latest open timesheet that APredicate picks, or Idle.
    template <typename TPredicate> QString StatusWhere(TPredicate APredicate) const
    {
        // Compares start times, not insertion order. On equal starts the entry with the lowest
        // operation id stays, because only a strictly later start replaces it.
        const TOpen* latest = nullptr;
        for (const auto& [operationId, open] : FOpen)
            if (APredicate(open) && (!latest || open.Start > latest->Start))
                latest = &open;
        return latest ? KindName(latest->Kind) : QStringLiteral("Idle");
    }

    QJsonObject EmployeeJson(const TDemoEmployee& AEmployee) const
    {
        // Version and Inactive are fixed values. Avatar is the employee's PNG in Base64, or empty
        // when no colour was set.
        return {
            {QStringLiteral("Id"), AEmployee.Id},
            {QStringLiteral("Slug"), Text(AEmployee.Slug)},
            {QStringLiteral("Version"), 1},
            {QStringLiteral("Inactive"), false},
            {QStringLiteral("Email"), Text(AEmployee.Email)},
            {QStringLiteral("Username"), Text(AEmployee.Username)},
            {QStringLiteral("FirstName"), Text(AEmployee.FirstName)},
            {QStringLiteral("LastName"), Text(AEmployee.LastName)},
            {QStringLiteral("NickName"), Text(AEmployee.NickName)},
            {QStringLiteral("Avatar"), Base64(FAvatars.value(AEmployee.Id))},
            {QStringLiteral("ManagesTimeSheet"), AEmployee.ManagesTimeSheet},
            {QStringLiteral("ExecutesTimeSheet"), AEmployee.ExecutesTimeSheet},
        };
    }

    QJsonObject JobResourceJson(const TDemoJobResource& AJobResource) const
    {
        // MainJobTypeName comes from looking up the main job type's id in the demo data.
        return {
            {QStringLiteral("Id"), AJobResource.Id},
            {QStringLiteral("Name"), Text(AJobResource.Name)},
            {QStringLiteral("Picture"), Base64(FPictures.value(AJobResource.Id))},
            {QStringLiteral("MainJobTypeId"), AJobResource.MainJobTypeId},
            {QStringLiteral("MainJobTypeName"),
             Text(FindById(FData.JobTypes, AJobResource.MainJobTypeId)->Name)},
        };
    }

    QJsonObject OperationJson(const TDemoOperation& AOperation) const
    {
        // Walks from the operation to its item and then its order. The delivery date is midnight
        // of today plus the order's DeliveryInDays, so it moves with the calendar: 3 gives
        // midnight three days ahead.
        const TDemoProdOrdItem* item = FindById(FData.ProdOrdItems, AOperation.ProdOrdItemId);
        const TDemoProdOrd* order = FindById(FData.ProdOrds, item->ProdOrdId);
        const QDateTime delivery(QDate::currentDate().addDays(order->DeliveryInDays), QTime(0, 0));
        return {
            {QStringLiteral("Id"), AOperation.Id},
            {QStringLiteral("Slug"), Text(AOperation.Slug)},
            {QStringLiteral("Version"), 1},
            {QStringLiteral("Inactive"), false},
            {QStringLiteral("ProdOrdId"), order->Id},
            {QStringLiteral("ProdOrdSlug"), Text(order->Slug)},
            {QStringLiteral("ProdOrdTitle"), Text(order->Title)},
            {QStringLiteral("ProdOrdDeliveryDate"), DateTimeText(delivery)},
            {QStringLiteral("ProdOrdQuantity"), order->Quantity},
            {QStringLiteral("ProdOrdItemId"), item->Id},
            {QStringLiteral("ProdOrdItemSlug"), Text(item->Slug)},
            {QStringLiteral("ProdOrdItemCode"), item->Code},
            {QStringLiteral("ProdOrdItemTitle"), Text(item->Title)},
            {QStringLiteral("ProdOrdItemQuantity"), item->Quantity},
            {QStringLiteral("ProdOrdItemOperationId"), AOperation.Id},
            {QStringLiteral("ProdOrdItemOperationSlug"), Text(AOperation.Slug)},
            {QStringLiteral("ProdOrdItemOperationSequence"), AOperation.Sequence},
            {QStringLiteral("ProdOrdItemOperationJobTypeId"), AOperation.JobTypeId},
            {QStringLiteral("ProdOrdItemOperationJobTypeName"),
             Text(FindById(FData.JobTypes, AOperation.JobTypeId)->Name)},
            {QStringLiteral("ProdOrdItemOperationUnitaryTimeInSeconds"),
             AOperation.UnitaryTimeInSeconds},
        };
    }

    QJsonObject OpenedJson(int AOperationId, const TOpen& AOpen) const
    {
        // Holds the fields shared by both opened lists: who is working, on which order and item,
        // at which job resource and operation sequence. Opened adds the fields that depend on the
        // kind.
        const TDemoEmployee* employee = FindById(FData.Employees, AOpen.EmployeeId);
        const TDemoOperation* operation = FindById(FData.Operations, AOperationId);
        const TDemoProdOrdItem* item = FindById(FData.ProdOrdItems, operation->ProdOrdItemId);
        const TDemoProdOrd* order = FindById(FData.ProdOrds, item->ProdOrdId);
        return {
            {QStringLiteral("EmployeeId"), employee->Id},
            {QStringLiteral("EmployeeFirstName"), Text(employee->FirstName)},
            {QStringLiteral("EmployeeLastName"), Text(employee->LastName)},
            {QStringLiteral("EmployeeNickName"), Text(employee->NickName)},
            {QStringLiteral("EmployeeAvatar"), Base64(FAvatars.value(employee->Id))},
            {QStringLiteral("ProdOrdId"), order->Id},
            {QStringLiteral("ProdOrdTitle"), Text(order->Title)},
            {QStringLiteral("ProdOrdQuantity"), order->Quantity},
            {QStringLiteral("ProdOrdItemId"), item->Id},
            {QStringLiteral("ProdOrdItemCode"), item->Code},
            {QStringLiteral("ProdOrdItemTitle"), Text(item->Title)},
            {QStringLiteral("ProdOrdItemQuantity"), item->Quantity},
            {QStringLiteral("JobResourceId"), AOpen.JobResourceId},
            {QStringLiteral("JobResourceName"),
             Text(FindById(FData.JobResources, AOpen.JobResourceId)->Name)},
            {QStringLiteral("ProdOrdItemOperationSequence"), operation->Sequence},
        };
    }

    // A reference, so the data passed to the constructor must outlive this object.
    const TDemoData& FData;
    QHash<int, QByteArray> FAvatars;  // PNG files by employee
    QHash<int, QByteArray> FPictures; // PNG files by job resource

    // Requests are answered on several server threads at once.
    mutable std::mutex FLock;
    QHash<int, QList<int>> FLinks; // job resources by employee
    // Keyed by operation, so each operation has at most one open timesheet.
    std::map<int, TOpen> FOpen;    // by operation
    QSet<int> FFinished;           // operations
};

// Every path that carries ids is registered once per id in the demo data. For example, 3 employees
// and 4 job resources give 3 job-resource list routes and 12 operation list routes. The operations
// handler ignores the employee id, which only forms the path.
void AddTimesheetAnswers(TFakeServer& AServer, const std::shared_ptr<TDemoTimesheets>& ADemo)
{
    const TDemoData& data = DemoData();
    const QString get = QStringLiteral("GET");
    const QString post = QStringLiteral("POST");
    const QString put = QStringLiteral("PUT");

    AServer.Answer(get, QStringLiteral("/timesheets/employees"),
                   [ADemo](const TFakeRequest&) { return ADemo->Employees(); });
    AServer.Answer(get, QStringLiteral("/timesheets/openeds/downtimes"),
                   [ADemo](const TFakeRequest&) { return ADemo->Opened(true); });
    AServer.Answer(get, QStringLiteral("/timesheets/openeds/productives"),
                   [ADemo](const TFakeRequest&) { return ADemo->Opened(false); });
    for (const TDemoEmployee& employee : data.Employees) {
        const int employeeId = employee.Id;
        AServer.Answer(
            get, QStringLiteral("/timesheets/jobresources/%1").arg(employeeId),
            [ADemo, employeeId](const TFakeRequest&) { return ADemo->JobResources(employeeId); });
        for (const TDemoJobResource& jobResource : data.JobResources) {
            const int jobResourceId = jobResource.Id;
            AServer.Answer(
                get,
                QStringLiteral("/timesheets/operations/%1/%2").arg(employeeId).arg(jobResourceId),
                [ADemo, jobResourceId](const TFakeRequest&) {
                    return ADemo->Operations(jobResourceId);
                });
        }
    }

    const std::pair<QString, TDemoTimesheetKind> kinds[] = {
        {QStringLiteral("/timesheets/setups"), TDemoTimesheetKind::Setup},
        {QStringLiteral("/timesheets/productions"), TDemoTimesheetKind::Production},
        {QStringLiteral("/timesheets/downtimes"), TDemoTimesheetKind::Downtime},
    };
    for (const auto& [resource, binding] : kinds) {
        const TDemoTimesheetKind kind = binding; // lambdas capture variables, not bindings
        AServer.Answer(post, resource, [ADemo, kind](const TFakeRequest& ARequest) {
            return ADemo->Start(kind, ARequest);
        });
        for (const TDemoOperation& operation : data.Operations) {
            const int operationId = operation.Id;
            // Finishing is a PUT on the kind's resource followed by the operation id, as in
            // '/timesheets/setups/7'.
            AServer.Answer(put, QStringLiteral("%1/%2").arg(resource).arg(operationId),
                           [ADemo, kind, operationId](const TFakeRequest&) {
                               return ADemo->Finish(kind, operationId);
                           });
        }
    }
    // Finishing and reopening address an operation by its slug, with POST and DELETE on the same
    // path.
    for (const TDemoOperation& operation : data.Operations) {
        const int operationId = operation.Id;
        const QString path =
            QStringLiteral("/productionorderoperations/finisheds/") + Text(operation.Slug);
        AServer.Answer(post, path, [ADemo, operationId](const TFakeRequest&) {
            return ADemo->FinishOperation(operationId);
        });
        AServer.Answer(QStringLiteral("DELETE"), path, [ADemo, operationId](const TFakeRequest&) {
            return ADemo->ReopenOperation(operationId);
        });
    }
}

void AddEmployeeAnswers(TFakeServer& AServer, const std::shared_ptr<TDemoTimesheets>& ADemo)
{
    // '/employees/me' takes the employee from the Authorization header, and '/employees/password'
    // from the body. The job-resource selection paths are registered per employee slug.
    AServer.Answer(QStringLiteral("GET"), QStringLiteral("/employees/me"),
                   [ADemo](const TFakeRequest& ARequest) { return ADemo->Me(ARequest); });
    AServer.Answer(
        QStringLiteral("PUT"), QStringLiteral("/employees/password"),
        [ADemo](const TFakeRequest& ARequest) { return ADemo->UpdatePassword(ARequest); });
    for (const TDemoEmployee& employee : DemoData().Employees) {
        const int employeeId = employee.Id;
        const QString path = QStringLiteral("/employees/jobresources/") + Text(employee.Slug);
        AServer.Answer(QStringLiteral("GET"), path, [ADemo, employeeId](const TFakeRequest&) {
            return ADemo->SelectJobResources(employeeId);
        });
        AServer.Answer(QStringLiteral("PUT"), path,
                       [ADemo, employeeId](const TFakeRequest& ARequest) {
                           return ADemo->UpdateJobResources(employeeId, ARequest);
                       });
    }
}

// --- authentication -----------------------------------------------------------

bool SameName(const QString& A, const char* B)
{
    // Only the incoming text is trimmed, and case is ignored, so ' Admin ' matches 'admin'.
    return A.trimmed().compare(Text(B), Qt::CaseInsensitive) == 0;
}

const TDemoEmployee* FindUser(const QString& AEmailOrUsername)
{
    // Username is tried before email for each employee; the first employee, in data order, that
    // matches either one wins.
    for (const TDemoEmployee& employee : DemoData().Employees)
        if (SameName(AEmailOrUsername, employee.Username) ||
            SameName(AEmailOrUsername, employee.Email))
            return &employee;
    return nullptr;
}

// The password arrives scrambled; a plain or damaged one matches nothing.
QString Unscrambled(const QString& APassword)
{
    // A decoding failure thrown as std::exception is caught here, so the login still answers 401
    // and the handler does not throw.
    try {
        return THashRandom::Decode(APassword);
    } catch (const std::exception&) {
        return QString();
    }
}

// A known tenant, user and password answer the employee's token in the
// Authorization header, as the real server does; the body stays empty.
TFakeAnswer Login(const TFakeRequest& ARequest)
{
    // Tenant and user are compared trimmed and without regard to case; the password must equal the
    // demo password exactly after unscrambling. Every failure gives the same 401 answer.
    const QJsonObject body = QJsonDocument::fromJson(ARequest.Body).object();
    const TDemoEmployee* employee =
        FindUser(body.value(QStringLiteral("EmailOrUsername")).toString());
    if (!SameName(body.value(QStringLiteral("TenantId")).toString(), DemoData().TenantId) ||
        !employee ||
        Unscrambled(body.value(QStringLiteral("RawPassword")).toString()) !=
            Text(DemoData().Password))
        // A business error: the terminal shows its one message as it is. Any
        // other class would read as a fault of the program.
        return BusinessError(401, "AUTH001",
                             QStringLiteral("Empresa, usuário ou senha inválidos."));
    TFakeAnswer answer = NoContent();
    // The token goes out bare, with no 'Bearer ' prefix, whereas Me expects that prefix on
    // incoming requests.
    answer.Headers.append({QStringLiteral("Authorization"), Text(employee->Token)});
    return answer;
}

TFakeAnswer Recover(const TFakeRequest& ARequest)
{
    // Tenant and user are read from query parameters, not from the body. An unknown tenant or user
    // gives 404 AUTH002; a known one gives 204 and nothing else happens.
    if (!SameName(ARequest.Param(QStringLiteral("TenantId")), DemoData().TenantId) ||
        !FindUser(ARequest.Param(QStringLiteral("EmailOrUsername"))))
        return TFakeAnswer::Error(404, {QStringLiteral("EBusinessException"),
                                        QStringLiteral("Unknown tenant or user"),
                                        {{QStringLiteral("AUTH002"),
                                          QStringLiteral("Empresa ou usuário não encontrado.")}},
                                        QString()});
    return NoContent();
}

void AddAuthAnswers(TFakeServer& AServer)
{
    const QString post = QStringLiteral("POST");
    AServer.Answer(post, QStringLiteral("/auth/login"), Login);
    AServer.Answer(post, QStringLiteral("/auth/recover"), Recover);
    // Logout always succeeds with 204 and keeps no session state.
    AServer.Answer(post, QStringLiteral("/auth/logout"),
                   [](const TFakeRequest&) { return NoContent(); });
}

} // namespace

void AddDemoAnswers(TFakeServer& AServer)
{
    // The application information is read, and the start time taken, once when the answers are
    // added. The health check therefore reports the time elapsed since this call.
    const QStringList appInfo = TResourceUtils::SaveResourceToStrings(QStringLiteral("APPINFO"));
    const QDateTime startedAt = QDateTime::currentDateTimeUtc();
    AServer.Answer(
        QStringLiteral("GET"), QStringLiteral("/healthcheck"),
        [appInfo, startedAt](const TFakeRequest&) { return Healthcheck(appInfo, startedAt); });

    AddAuthAnswers(AServer);

    // The demo object is kept alive by the handlers that capture it. The DTO answers receive only
    // its job-resource pictures, which are drawn once in its constructor.
    const auto demo = std::make_shared<TDemoTimesheets>(DemoData());
    AddTimesheetAnswers(AServer, demo);
    AddEmployeeAnswers(AServer, demo);
    AddDemoDtoAnswers(AServer, demo->JobResourcePictures());
}
