#pragma once

#include "Nx.Exception.h"

#include <memory>
#include <utility>

// The process-wide container of one service (tasks, REST client, dialogs,
// skins): built once at start-up on the main thread (the first build wins),
// only read afterwards, and released at the end. Being written before any
// worker runs and never again, it needs no lock.
//
// A service names its singleton by deriving from this template and stating
// the text raised while no container exists:
//
//   class TFooContainerSingleton final
//       : public TContainerSingleton<IFooContainer, TFooContainerSingleton>
//   {
//   public:
//       static constexpr const char* NotInitializedMessage = "Foo container not initialized yet!";
//   };
template <class TContainer, class TNamed> class TContainerSingleton
{
public:
    TContainerSingleton() = delete;

    // Stores what AMake returns unless a container exists; returns the stored
    // one either way. The container is stored only once it is fully built, so
    // whatever its construction calls still finds no instance.
    template <class TMake> static std::shared_ptr<TContainer> CreateInstance(TMake&& AMake)
    {
        if (!FInstance)
            FInstance = std::forward<TMake>(AMake)();
        return FInstance;
    }

    static std::shared_ptr<TContainer> Instance()
    {
        if (!FInstance)
            throw Exception(QString::fromUtf8(TNamed::NotInitializedMessage));
        return FInstance;
    }

    static void ReleaseInstance() { FInstance.reset(); }
    static bool Instantiated() { return FInstance != nullptr; }

private:
    static inline std::shared_ptr<TContainer> FInstance;
};
