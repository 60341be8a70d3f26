#pragma once
// A listener's handler method as the bus holds it: how many parameters it takes, a way to call it
// on a listener with a list of boxed arguments, and an identity so that the same method registered
// twice is recognised.
//
// Parameters may be int32_t, bool, TimeSpan, text (std::string or std::string_view) or any other
// type that a sender boxes as an object; each argument must hold exactly the parameter's type.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/Core/Component.h"
#include "game/Common/Boxed.h"

struct HandlerMethod {
    // False, without calling, when an argument does not hold the parameter's type.
    using Call = bool (*)(gv::Component& listener, std::span<const Boxed> args);

    size_t parameterCount = 0;
    Call call = nullptr;
    const void* identity = nullptr;

    bool operator==(const HandlerMethod& other) const { return identity == other.identity; }
};

namespace HandlerMethods {

template <class>
struct MemberFunction;
template <class C, class R, class... P>
struct MemberFunction<R (C::*)(P...)> {
    using Class = C;
    using Params = std::tuple<P...>;
};
template <class C, class R, class... P>
struct MemberFunction<R (C::*)(P...) noexcept> : MemberFunction<R (C::*)(P...)> {};
template <class C, class R, class... P>
struct MemberFunction<R (C::*)(P...) const> : MemberFunction<R (C::*)(P...)> {};
template <class C, class R, class... P>
struct MemberFunction<R (C::*)(P...) const noexcept> : MemberFunction<R (C::*)(P...)> {};

// The type an argument is boxed as for a parameter of type P.
template <class P>
using BoxedAs = std::conditional_t<std::is_same_v<std::remove_cvref_t<P>, std::string_view>, std::string,
                                   std::remove_cvref_t<P>>;

// Distinct variables have distinct addresses, unlike functions that the optimiser may fold together.
template <auto Method>
inline constexpr char kIdentity = 0;

template <class C>
C* AsListenerClass(gv::Component& listener) {
    if constexpr (std::is_base_of_v<gv::Component, C>) {
        return static_cast<C*>(&listener);
    } else {
        return dynamic_cast<C*>(&listener);  // a handler declared in a mixin base
    }
}

template <auto Method>
bool Call(gv::Component& listener, std::span<const Boxed> args) {
    using Traits = MemberFunction<decltype(Method)>;
    using Params = typename Traits::Params;
    auto* target = AsListenerClass<typename Traits::Class>(listener);
    if (!target) return false;
    return [&]<size_t... I>(std::index_sequence<I...>) {
        if (!(args[I].template Is<BoxedAs<std::tuple_element_t<I, Params>>>() && ...)) return false;
        (target->*Method)(*args[I].template TryGet<BoxedAs<std::tuple_element_t<I, Params>>>()...);
        return true;
    }(std::make_index_sequence<std::tuple_size_v<Params>>{});
}

}  // namespace HandlerMethods

template <auto Method>
constexpr HandlerMethod MakeHandlerMethod() {
    using Traits = HandlerMethods::MemberFunction<decltype(Method)>;
    return {std::tuple_size_v<typename Traits::Params>, &HandlerMethods::Call<Method>,
            &HandlerMethods::kIdentity<Method>};
}
