#pragma once

// An in-memory data set whose rows are transfer objects: an object (or a list
// of them) loads into rows, each of its object lists into the nested data set
// of the same kind, and the current row builds the object back with its
// lists. New rows get a new Slug, an Id from a counter and the master row's
// Id; field changes run the lookups of the data set. Main thread only.

#include "Nx.Lookup.Controller.h"
#include "Nx.Lookup.h"
#include "framework/Nx.ClientDataSet.h"
#include "framework/Nx.ObjectList.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// Hands out the Id of a data set's new rows: one more than the highest Id it
// handed out or saw loaded. After a reset the first value is 0.
class TIncrementController final
{
public:
    static QString FieldName() { return QStringLiteral("Id"); }
    static constexpr int ResetValue = -1;

    explicit TIncrementController(const TClientDataSet& ADataSet) : FDataSet(ADataSet) {}

    void Reset() { FValue = ResetValue; }
    // Takes the current row's Id when it is higher than the counter.
    void RefreshCurrent();
    int Generate() { return ++FValue; }
    int Value() const { return FValue; }

private:
    const TClientDataSet& FDataSet;
    int FValue = ResetValue;
};

class TObjectDataSet : public TClientDataSet
{
    Q_OBJECT

public:
    using TOnSetObjectProgessEvent = std::function<void(int ARecordCount, int ARecordPosition)>;
    using TOnFieldValueChangeEvent = std::function<void(TField& AField)>;

    explicit TObjectDataSet(QObject* AParent = nullptr);
    ~TObjectDataSet() override;

    // Name of the class whose objects the rows hold (letter case ignored); a
    // registered class, so that rows can become objects again.
    const QString& ObjectClass() const { return FObjectClass; }
    void SetObjectClass(const QString& AValue) { FObjectClass = AValue; }
    // In a nested data set: the field that takes the master row's Id on a new row.
    const QString& MasterField() const { return FMasterField; }
    void SetMasterField(const QString& AValue) { FMasterField = AValue; }
    // Off: every new row gets Id 1.
    bool IncrementEnabled() const { return FIncrementEnabled; }
    void SetIncrementEnabled(bool AValue) { FIncrementEnabled = AValue; }
    bool LookupEnabled() const { return FLookupEnabled; }
    void SetLookupEnabled(bool AValue) { FLookupEnabled = AValue; }
    TLookupInfoCollection& LookupInfo() { return FLookupInfo; }
    void SetLookupInfo(const TLookupInfoCollection& AValue) { FLookupInfo = AValue; }
    // Fields a cloning load leaves empty (besides Id and Slug).
    const QStringList& NonClonableFields() const { return FNonClonableFields; }
    void SetNonClonableFields(const QStringList& AValue) { FNonClonableFields = AValue; }

    // The nested data set of a data-set field, once the data set is open.
    // Nested object data sets are made anew by CreateDataSet, so their
    // settings are made after it.
    TObjectDataSet* NestedObjectDataSet(const QString& AFieldName) const;

    // Loads the object with its lists as a new row at the current position
    // (lists keep their order). Loaded rows are unchanged
    // data (not logged) unless cloning; a clone gets no Id, Slug or
    // non-clonable field, is logged as inserted, and at the top level stays
    // pending for the caller to post. An object of another class loads nothing.
    void SetObject(const QObject* AObject, bool AIsCloning = false);
    void SetObjects(const TObjectListBase& AObjects);
    // A new object built from the current row with its lists; none without
    // rows, without ObjectClass or when no class of that name is registered.
    std::unique_ptr<QObject> GetObject();
    bool IsSettingObject() const { return FSettingObject; }

    void NestedMergeChangeLog();
    void NestedEnableControls();
    void NestedDisableControls();
    // Also restarts the Id counter.
    void EmptyDataSet() override;

    TIncrementController& IncrementController() { return *FIncrementController; }
    TLookupController& LookupController() { return *FLookupController; }

    // Runs for each row a load inserts, with the object's values in it, before its post.
    void SetOnSetObject(TDataSetNotifyEvent AEvent) { FOnSetObject = std::move(AEvent); }
    // On the master, after each item of a nested list: its count and 1-based position.
    void SetOnSetObjectProgess(TOnSetObjectProgessEvent AEvent)
    {
        FOnSetObjectProgess = std::move(AEvent);
    }
    // After a field's value changed (and its lookup ran).
    void SetOnFieldValueChange(TOnFieldValueChangeEvent AEvent)
    {
        FOnFieldValueChange = std::move(AEvent);
    }
    // At the end of a new row's defaults, for the screen's own.
    void SetOnDefineNewValues(TDataSetNotifyEvent AEvent)
    {
        FOnDefineNewValues = std::move(AEvent);
    }
    // After each post and each delete.
    void SetOnModifyRecord(TDataSetNotifyEvent AEvent) { FOnModifyRecord = std::move(AEvent); }
    // When a load has finished, whatever it loaded.
    void SetOnAfterSetObject(TDataSetNotifyEvent AEvent) { FOnAfterSetObject = std::move(AEvent); }

protected:
    std::unique_ptr<TClientDataSet> CreateNestedDataSet() override;
    void DoAfterInsert() override;
    void DoAfterPost() override;
    void DoBeforeDelete() override;
    void DoAfterDelete() override;
    void DoFieldChange(TField& AField) override;
    void DoStateChange() override;

    virtual void DoModifyRecord();
    virtual void DoDefineNewValues();
    virtual void DoFieldValueChange(TField* AField);
    virtual void DoAfterSetObject();

private:
    std::vector<TObjectDataSet*> NestedObjectDataSets() const;
    void LoadObject(const QObject* AObject, bool AIsCloning, bool AAppend);
    template <typename TLoad> void LoadList(int ACount, TLoad ALoad);
    void LoadNested(const QObject& AObject, bool AIsCloning);
    void FillNestedLists(QObject& AObject);
    void SetMasterFieldValue();

    QString FObjectClass;
    QString FMasterField;
    bool FIncrementEnabled = true;
    bool FLookupEnabled = true;
    bool FSettingObject = false;
    QStringList FNonClonableFields;
    // The controller holds on to the definitions, so they are made first and go last.
    TLookupInfoCollection FLookupInfo;
    std::unique_ptr<TLookupController> FLookupController;
    std::unique_ptr<TIncrementController> FIncrementController;

    TDataSetNotifyEvent FOnSetObject;
    TOnSetObjectProgessEvent FOnSetObjectProgess;
    TOnFieldValueChangeEvent FOnFieldValueChange;
    TDataSetNotifyEvent FOnDefineNewValues;
    TDataSetNotifyEvent FOnModifyRecord;
    TDataSetNotifyEvent FOnAfterSetObject;
};
