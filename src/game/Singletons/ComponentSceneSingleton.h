#pragma once
// Component-first per-scene singleton: like ComponentSingleton, but the object stays in its scene and
// goes with it.

#include "game/Singletons/ComponentSingletonBase.h"

template <class T, class TInstance = void>
class ComponentSceneSingleton : public ComponentSingletons::MadeInstance<T, TInstance, false> {};

template <class T>
class ComponentSceneSingleton<T, void> : public ComponentSingletons::SelfInstance<T, false> {};
