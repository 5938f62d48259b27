/*
 * Shared setup for the main window tests. The Employee, JobResource and Operation builders make
 * JSON rows in the shape the fake server returns, and List wraps an array as a response body.
 * Before each test the MainForm fixture sets up a fresh async container, an empty settings file, a
 * REST client aimed at FServer, and fake dialogs. A test answers routes on FServer, calls LogIn
 * and then Open, and reads the window through Find, DataSet, Action and the step and footer
 * helpers. WhenModalShows must be called before the action that opens the modal window, because it
 * queues its work to run inside that window's loop.
 */
#pragma once

#include "app/Business.GlobalData.Employee.h"
#include "app/Handlers.h"
#include "app/System.MainForm.h"
#include "framework/Nx.AppUtils.h"
#include "framework/Nx.Async.h"
#include "framework/Nx.ClientDataSet.h"
#include "framework/Nx.Helpers.h"
#include "framework/Nx.RestClient.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/FakeServer.h"
#include "tests/support/RestClientFixture.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/UiFixture.h"
#include "ui/platform/Platform.Application.h"
#include "ui/platform/Platform.FormattedLabel.h"
#include "ui/platform/Platform.GridKit.h"
#include "ui/platform/Platform.GridRowLayout.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// The main window against the fake server: rows as the server sends them, the
// fixture that opens the window, and a way to answer its modal windows.

inline const QString NoEmployeeChosen =
    "Necessário escolher um colaborador para realizar o apontamento.";
inline const QString NoJobResourceChosen =
    "Necessário escolher um recurso para realizar o apontamento.";
// The two \r characters are part of the text, so a comparison with a dialog's content must match
// them exactly.
inline const QString LinkQuestion =
    "Parece que até o momento nenhum recurso de trabalho foi vinculado "
    "ao operador selecionado.\r\rDeseja vincular agora?";

// Slug is the lowercased first name, and every row executes timesheets without managing them; AId
// is sent as given, so tests can send rows out of order.
inline QJsonObject Employee(int AId, const QString& AFirst, const QString& ANick,
                            const QString& AStatus, bool AAvatar = true)
{
    QJsonObject row{{"Id", AId},
                    {"Slug", AFirst.toLower()},
                    {"FirstName", AFirst},
                    {"LastName", "Silva"},
                    {"NickName", ANick},
                    {"ManagesTimeSheet", false},
                    {"ExecutesTimeSheet", true}};
    // An empty AStatus leaves the TimesheetStatus key out of the row entirely, rather than sending
    // an empty value.
    if (!AStatus.isEmpty())
        row.insert("TimesheetStatus", AStatus);
    // The picture travels as base64 text; the window is expected to hold the decoded bytes "own
    // picture".
    if (AAvatar)
        row.insert("Avatar", QString::fromLatin1(QByteArray("own picture").toBase64()));
    return row;
}

// MainJobTypeId is derived as AId × 10, so job resource 3 carries job type 30.
inline QJsonObject JobResource(int AId, const QString& AName, const QString& AJobType,
                               const QString& AStatus)
{
    return {{"Id", AId},
            {"Name", AName},
            {"MainJobTypeId", AId * 10},
            {"MainJobTypeName", AJobType},
            {"TimesheetStatus", AStatus}};
}

// AOrderIndex also fills Id, the item code and, through 500 + index and 10 × index, the operation
// id and sequence; index 2 gives operation 502 at sequence 20.
inline QJsonObject Operation(int AOrderIndex, const QString& ASlug, const QString& AStatus,
                             int AUnitSeconds = 60, int AQuantity = 2)
{
    return {{"OrderIndex", AOrderIndex},
            {"Id", AOrderIndex},
            {"ProdOrdId", 1001},
            {"ProdOrdTitle", "Pedido Alfa"},
            {"ProdOrdQuantity", AQuantity},
            {"ProdOrdItemCode", AOrderIndex},
            {"ProdOrdItemTitle", "Eixo"},
            {"ProdOrdItemQuantity", 1},
            {"ProdOrdItemOperationId", 500 + AOrderIndex},
            {"ProdOrdItemOperationSlug", ASlug},
            {"ProdOrdItemOperationSequence", 10 * AOrderIndex},
            {"ProdOrdItemOperationJobTypeName", "Torneamento"},
            {"ProdOrdItemOperationUnitaryTimeInSeconds", AUnitSeconds},
            {"TimesheetStatus", AStatus}};
}

// The body is compact JSON text of the whole array; an empty array gives an empty list rather than
// an error.
inline TFakeAnswer List(const QJsonArray& AList)
{
    return TFakeAnswer::Json(QJsonDocument(AList).toJson(QJsonDocument::Compact));
}

// Reads the text of one field for every record, from row 0 up, so the result follows the dataset's
// current order; with no records it is empty.
inline QStringList Column(const TClientDataSet& ADataSet, const QString& AField)
{
    QStringList values;
    // The field is looked up once by name and then read by index on each row.
    const int index = ADataSet.FieldByName(AField).Index();
    for (int row = 0; row < ADataSet.RecordCount(); ++row)
        values << ADataSet.TextAt(row, index);
    return values;
}

// The window against the fake server, with every service start-up builds and
// the logged-in employee held, as after a login.
class MainForm : public ScreenFixture
{
protected:
    // Each test gets new services: the old async container is released before Build creates the
    // next one, so no state carries over from a previous test.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        TAsyncContainerSingleton::ReleaseInstance();
        TAsyncBuilder::Build([](const Exception& E) { TExceptionHandler::OnHandleException(E); });
        // Opening for writing creates the settings file empty; the ASSERT stops SetUp if that
        // fails.
        QFile settings(TAppUtils::CfgFileName);
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        ConnectRestClientTo(FServer);
        // The dialog scope is created last, once the REST client already points at the fake
        // server.
        FDialogs = std::make_unique<TFakeDialogsScope>();
    }

    // Teardown runs in reverse: the window goes first, while the dialogs and the REST and async
    // containers it was built with still exist.
    void TearDown() override
    {
        FForm.reset();
        FDialogs.reset();
        TRestClientContainerSingleton::ReleaseInstance();
        TAsyncContainerSingleton::ReleaseInstance();
        QFile::remove(TAppUtils::CfgFileName);
        ScreenFixture::TearDown();
    }

    // AManagesTimeSheet decides where the window starts. The tests show that managers get the
    // operator list first, and other employees go straight to their own job resources.
    void LogIn(int AId, bool AManagesTimeSheet)
    {
        TEmployeeDto employee;
        employee.SetId(AId);
        employee.SetSlug("logged");
        employee.SetFirstName("Lia");
        employee.SetLastName("Costa");
        employee.SetNickName("Li");
        employee.SetManagesTimeSheet(AManagesTimeSheet);
        employee.SetExecutesTimeSheet(true);
        // Stores the employee in the global data that the window reads when it opens, so LogIn
        // must come before Open.
        EmployeeGlobalData()->SetData(&employee);
    }

    void Open()
    {
        FForm = TBaseForm::New<TSystemMainForm>();
        // Opening starts loads; waiting until the form is unlocked lets the first server answers
        // land before the test reads anything.
        WaitIdle();
    }

    void WaitIdle()
    {
        // The test fails at this point if the form never unlocks.
        ASSERT_TRUE(WaitFor([this] { return !FForm->IsLocked(); }));
    }

    template <typename T> T* Find(const QString& AName) const
    {
        T* found = FForm->findChild<T*>(AName);
        // A non-fatal check that names the missing child; the pointer is returned as it was found.
        EXPECT_NE(found, nullptr) << AName.toStdString();
        return found;
    }
    TClientDataSet& DataSet(const QString& AName) const { return *Find<TClientDataSet>(AName); }
    TAction& Action(const QString& AName) const { return *Find<TAction>(AName); }

    // The caption of the step the window is on, such as "Escolha o recurso".
    QString Step() const { return Find<QLabel>("LayoutGroupStepsCaption")->text(); }
    QString CurrentStepGroup() const
    {
        return Find<QStackedWidget>("LayoutGroupStepPages")->currentWidget()->objectName();
    }
    // The footer buttons shown, left to right.
    QStringList FooterButtons() const
    {
        QStringList shown;
        for (const char* name : {"btSelectEmployee", "btSelectJobResourcePrior", "btJobResources",
                                 "btSelectJobResourceNext", "btSelectProdOrdItemOperation"})
            if (!Find<QPushButton>(name)->isHidden())
                shown << QString::fromLatin1(name);
        return shown;
    }
    // Every path the fake server received, in the order they arrived, so last() is the most recent
    // request.
    QStringList RequestedPaths() const
    {
        QStringList paths;
        for (const TFakeRequest& request : FServer.Requests())
            paths << request.Path;
        return paths;
    }
    // The kinds of every dialog the fake presenter showed, in order, answered or not.
    QList<TDialogsKindEnum> DialogKinds() const
    {
        QList<TDialogsKindEnum> kinds;
        for (const TShownDialog& dialog : FDialogs->Presenter().Shown())
            kinds << dialog.Kind;
        return kinds;
    }

    TFakeServer FServer;
    TEmployeeGlobalDataScope FEmployeeGlobalData;
    // Held by pointer so SetUp can create it after the REST client is connected, and TearDown can
    // drop it before the containers.
    std::unique_ptr<TFakeDialogsScope> FDialogs;
    std::unique_ptr<TSystemMainForm> FForm;
};

// Runs AActions on the modal window of type T once it is shown, from inside
// its modal loop; call it right before what opens the window. A window the
// actions leave open is cancelled, so a failing test cannot hang.
template <class T> void WhenModalShows(std::function<void(T&)> AActions)
{
    // The zero-delay timer only runs once the event loop next spins, which is the modal loop
    // started by the call that follows; AActions is captured by copy because this function has
    // returned by then.
    QTimer::singleShot(0, [AActions] {
        T* window = nullptr;
        const bool shown = WaitFor([&window] {
            window = qobject_cast<T*>(QApplication::activeModalWidget());
            return window != nullptr;
        });
        // The test records a failure and leaves without touching any window.
        if (!shown) {
            ADD_FAILURE() << "no modal " << T::staticMetaObject.className();
            return;
        }
        AActions(*window);
        // A window that is still open gets up to 10000 ms to close on its own before it counts as
        // left open.
        if (window->isVisible() && !WaitFor([window] { return !window->isVisible(); }, 10000)) {
            ADD_FAILURE() << "the modal window stayed open";
            window->reject();
        }
    });
}
