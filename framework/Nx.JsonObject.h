#pragma once

#include "Nx.Json.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <concepts>
#include <memory>

// Base of every object that travels as JSON. Its one-time set-up is the
// constructor: a subclass creates what it owns (lists, nested objects) there,
// so they exist before anything is loaded into them. An object used through
// an interface is held by std::shared_ptr and goes with its last reference;
// any other object is freed by its owner.
class TInterfacedInstance : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE TInterfacedInstance() = default;
};

class IJsonObject
{
public:
    virtual ~IJsonObject() = default;

    virtual void LoadFromString(const QString& AString) = 0;
    virtual QString SaveToString() const = 0;
    virtual void LoadFromStream(const QByteArray& AStream) = 0;
    virtual QByteArray SaveToStream() const = 0;
    virtual void LoadFromFile(const QString& AFileName) = 0;
    virtual void SaveToFile(const QString& AFileName) const = 0;
};

// Loads and saves its properties as compact JSON (rules in Nx.Json.h).
class TJsonObject : public TInterfacedInstance, public IJsonObject
{
    Q_OBJECT
public:
    Q_INVOKABLE TJsonObject() = default;

    // A new T loaded from the source. When the load fails the object is
    // destroyed, with everything it owns, and the error reaches the caller.
    template <std::derived_from<TJsonObject> T>
    static std::unique_ptr<T> CreateFromString(const QString& AString)
    {
        auto result = std::make_unique<T>();
        result->LoadFromString(AString);
        return result;
    }
    template <std::derived_from<TJsonObject> T>
    static std::unique_ptr<T> CreateFromStream(const QByteArray& AStream)
    {
        auto result = std::make_unique<T>();
        result->LoadFromStream(AStream);
        return result;
    }
    template <std::derived_from<TJsonObject> T>
    static std::unique_ptr<T> CreateFromFile(const QString& AFileName)
    {
        auto result = std::make_unique<T>();
        result->LoadFromFile(AFileName);
        return result;
    }

    // A new T holding the properties that it shares with ASource, except the
    // ignored names.
    template <std::derived_from<TJsonObject> T>
    static std::unique_ptr<T> CreateFromObject(const QObject* ASource,
                                               const QStringList& AIgnoredPropNames = {})
    {
        auto result = std::make_unique<T>();
        result->CopyPropsFrom(ASource, AIgnoredPropNames);
        return result;
    }

    void LoadFromString(const QString& AString) override;
    QString SaveToString() const override;
    // The whole stream read as Latin-1 text.
    void LoadFromStream(const QByteArray& AStream) override;
    QByteArray SaveToStream() const override;
    void LoadFromFile(const QString& AFileName) override;
    // Creates or replaces the file in one step: a write that fails leaves the
    // earlier file as it was.
    void SaveToFile(const QString& AFileName) const override;

    // False when loading raised anything (the object may then be partly
    // loaded); never raises.
    bool TryLoadFromString(const QString& AString) noexcept;

    // Copies the properties that both objects have, except the ignored names
    // (compared as names are throughout: trimmed, letter case ignored).
    void CopyPropsFrom(const QObject* ASource, const QStringList& AIgnoredPropNames = {});
};
