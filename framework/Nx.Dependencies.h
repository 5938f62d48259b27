#pragma once

#include "Nx.Exception.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// Files the program carries as zip archives among its resources, unpacked into
// the program folder at start-up, before anything may need them.

class EDependenciesException : public Exception
{
public:
    using Exception::Exception;
};

class TDependenciesConsts final
{
public:
    // The text resource listing the archives' resource names, one per line.
    static QString ResourceListName();
    static QString ResourcePrefix();
};

// Holding it only keeps the container alive; the work is done when it is created.
class IDependenciesContainer
{
public:
    virtual ~IDependenciesContainer() = default;
};

// Where the container reads the list and the archives from: the program's
// resources unless told otherwise.
struct TDependenciesSource
{
    std::function<bool(const QString&)> ResourceExists;
    std::function<QStringList(const QString&)> ReadStrings;
    std::function<QByteArray(const QString&)> ReadStream;

    static TDependenciesSource Resources();
};

class TDependenciesContainer final : public IDependenciesContainer
{
public:
    // Unpacks every listed archive into ATargetDir, in list order. The first
    // error stops the work (archives already unpacked stay) and is raised as
    // EDependenciesException with the same message.
    TDependenciesContainer(const TDependenciesSource& ASource, const QString& ATargetDir);
};

class TDependenciesContainerFactory final
{
public:
    // Unpacks the program's archives into the program folder.
    static std::shared_ptr<IDependenciesContainer> New();
};

class TDependencies final
{
public:
    static std::shared_ptr<IDependenciesContainer> New();
};
