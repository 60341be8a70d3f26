#pragma once
// Component-first cross-scene singleton: the component placed in a scene (or added by code) is the
// instance and its object survives scene loads. ComponentSingleton<T> makes T itself the instance;
// ComponentSingleton<T, TInstance> makes the result of T's CreateInstance the instance, created
// after OnSingletonAwake.

#include "game/Singletons/ComponentSingletonBase.h"

template <class T, class TInstance = void>
class ComponentSingleton : public ComponentSingletons::MadeInstance<T, TInstance, true> {};

template <class T>
class ComponentSingleton<T, void> : public ComponentSingletons::SelfInstance<T, true> {};
