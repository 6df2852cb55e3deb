#pragma once
// Field tables for serialisable records. A record type lists its fields, in
// declared order, by specialising RecordFields:
//
//   template <> struct engine::RecordFields<SerializableVector3> {
//       static constexpr auto fields() {
//           return std::make_tuple(engine::Field("x", &SerializableVector3::x),
//                                  engine::Field("y", &SerializableVector3::y),
//                                  engine::Field("z", &SerializableVector3::z));
//       }
//   };
//
// One table drives every file form (JSON text and the binary form), so the
// two can never disagree about names or order. This header is free of any
// JSON library; the codec lives in engine/io/RecordJson.h, which only .cpp
// files include.
#include <tuple>
#include <type_traits>

namespace engine {

template <class T>
struct RecordFields;  // specialised per record type

template <class C, class M>
struct RecordField {
    const char* name;
    M C::*member;
    using Member = M;
};

template <class C, class M>
constexpr RecordField<C, M> Field(const char* name, M C::*member) {
    return {name, member};
}

template <class T, class = void>
struct IsRecord : std::false_type {};
template <class T>
struct IsRecord<T, std::void_t<decltype(RecordFields<T>::fields())>> : std::true_type {};

// Which stored integer values an enumeration accepts when read from a file.
// Unspecialised enumerations accept every value.
template <class E>
struct EnumTraits {
    static bool IsValid(long long) { return true; }
};

}  // namespace engine

// Declares the accepted range [lo, hi] of an enumeration read from files.
#define ENGINE_ENUM_RANGE(E, lo, hi)                                                              \
    template <>                                                                                   \
    struct engine::EnumTraits<E> {                                                                \
        static bool IsValid(long long v) { return v >= (long long)(lo) && v <= (long long)(hi); } \
    }
