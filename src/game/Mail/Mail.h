#pragma once
// The mailbox that carries values from one scene to the next. A sender posts packages addressed to
// the name of the scene that will read them, then loads that scene; the receiver reads its own box
// (the key-only forms read the box of the active scene). A box is emptied when a scene of its name
// unloads, so packages live from the moment they are posted for the whole life of the scene they
// are addressed to. Reading does not remove; posting again under a key overwrites.
//
// Values: int32_t, bool, TimeSpan, text, or a whole object of any other type (see Boxed).

#include <map>
#include <string>
#include <string_view>

#include "game/Common/Boxed.h"
#include "game/Common/GVDebug.h"
#include "game/Singletons/Singleton.h"

class Mail : public Singleton<Mail> {
    GV_COMPONENT(Mail)
public:
    static void AddPackage(std::string_view sceneName, std::string_view key, Boxed value);
    static void AddPackage(std::string_view key, Boxed value);
    static bool HasPackage(std::string_view sceneName, std::string_view key);
    static bool HasPackage(std::string_view key);
    // Whether the box holds the key as exactly this type (a reader that takes two forms asks first).
    template <class T>
    static bool HasPackageOf(std::string_view sceneName, std::string_view key) {
        const Boxed* package = Find(sceneName, key);
        return package && package->Is<T>();
    }

    // The stored value, or `fallback` when the box or the key is missing. A package stored as another
    // type is a programming error: it is logged and the fallback answered.
    template <class T>
    static T GetPackage(std::string_view sceneName, std::string_view key, T fallback) {
        const Boxed* package = Find(sceneName, key);
        if (!package) return fallback;
        if (const T* value = package->TryGet<T>()) return *value;
        LogWrongType(sceneName, key, *package);
        return fallback;
    }
    template <class T>
    static T GetPackage(std::string_view key, T fallback) {
        return GetPackage<T>(ActiveSceneName(), key, std::move(fallback));
    }

    // Text read with a literal fallback answers std::string.
    static std::string GetPackage(std::string_view sceneName, std::string_view key, const char* fallback) {
        return GetPackage<std::string>(sceneName, key, fallback);
    }
    static std::string GetPackage(std::string_view key, const char* fallback) {
        return GetPackage<std::string>(key, fallback);
    }

    // Empties the box addressed to that scene, and no other.
    void OnSceneUnloaded(std::string_view sceneName);

    void Awake() override;
    void OnDestroy() override;

private:
    using Box = std::map<std::string, Boxed, std::less<>>;

    // The scene whose box the key-only forms use: the active scene of the mailbox's world.
    static std::string ActiveSceneName();
    static const Boxed* Find(std::string_view sceneName, std::string_view key);
    static void LogWrongType(std::string_view sceneName, std::string_view key, const Boxed& package);

    std::map<std::string, Box, std::less<>> packages;
    int m_sceneUnloadedListener = 0;
};
