#pragma once

#include "Nx.Json.h"

#include <algorithm>
#include <concepts>
#include <memory>
#include <vector>

// Told the shared data whenever it is replaced or cleared; none when there is no
// data. The data is the observer's: read it, do not keep it.
template <typename T> class IGlobalDataListener
{
public:
    virtual ~IGlobalDataListener() = default;
    virtual void GlobalDataChanged(T* AData) = 0;
};

// Holds one object that several screens show, as a deep copy of its own (through
// JSON, so only the properties that travel are copied and calculated ones are
// worked out by the copy), and tells every registered listener, in the order they
// registered, whenever it is replaced or cleared. Listeners are not owned: one
// removes itself before it is destroyed. Main thread only.
template <typename T, typename L>
requires std::derived_from<L, IGlobalDataListener<T>>
class TGlobalDataObserver
{
public:
    TGlobalDataObserver() = default;
    virtual ~TGlobalDataObserver() = default;
    TGlobalDataObserver(const TGlobalDataObserver&) = delete;
    TGlobalDataObserver& operator=(const TGlobalDataObserver&) = delete;

    T* Data() const { return FData.get(); }
    bool HasData() const { return FData != nullptr; }

    // Replaces the data with a copy of AValue (none clears it) and tells the
    // listeners. AValue stays the caller's; it may be the held copy itself. When
    // the copy fails the data is cleared, the error reaches the caller and the
    // listeners are not told.
    void SetData(const T* AValue)
    {
        std::unique_ptr<T> copy;
        if (AValue) {
            try {
                copy = TJsonUtils::LoadObjectFromString<T>(
                    TJsonUtils::SaveObjectToString<T>(AValue, false));
            } catch (...) {
                FData.reset();
                throw;
            }
        }
        FData = std::move(copy);
        BeforeNotifyListeners(FData.get());
        NotifyListeners(FData.get());
    }

    // Registers the listener and tells it the current data at once; a listener
    // registered already is neither added again nor told.
    void AddListener(L& AListener)
    {
        if (IsRegistered(&AListener))
            return;
        FListeners.push_back(&AListener);
        AListener.GlobalDataChanged(FData.get());
    }

    void RemoveListener(L& AListener) { std::erase(FListeners, &AListener); }

    virtual void ClearData()
    {
        FData.reset();
        NotifyListeners(nullptr);
    }

protected:
    // Runs after SetData stored its copy (or none) and before the listeners hear
    // of it; may change the copy.
    virtual void BeforeNotifyListeners(T* /*AData*/) {}

private:
    bool IsRegistered(const L* AListener) const
    {
        return std::find(FListeners.begin(), FListeners.end(), AListener) != FListeners.end();
    }

    // A listener may register or remove listeners while it is told; one removed
    // meanwhile is not told any more.
    void NotifyListeners(T* AData)
    {
        const std::vector<L*> listeners = FListeners;
        for (L* listener : listeners) {
            if (IsRegistered(listener))
                listener->GlobalDataChanged(AData);
        }
    }

    std::unique_ptr<T> FData;
    std::vector<L*> FListeners;
};
