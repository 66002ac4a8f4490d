#pragma once
// A copy of chosen fields of a record that cannot be copied as a whole (it holds a settings
// document, a file binding, virtual operations): Take copies the fields named by the member
// pointers, Restore writes them back. Arrays are copied element by element.
//
//   FieldSnapshot<Record, &Record::a, &Record::b> snapshot;
//   snapshot.Take(record); ... snapshot.Restore(record);

#include <algorithm>
#include <array>
#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

namespace fieldsnapshot {

// How one field is kept: as itself, or an array as a std::array.
template <typename T>
struct Kept {
    using Type = T;
    static void Copy(const T& from, Type& to) { to = from; }
    static void Back(const Type& from, T& to) { to = from; }
};

template <typename T, std::size_t N>
struct Kept<T[N]> {
    using Type = std::array<typename Kept<T>::Type, N>;
    static void Copy(const T (&from)[N], Type& to)
    {
        for (std::size_t i = 0; i < N; ++i)
            Kept<T>::Copy(from[i], to[i]);
    }
    static void Back(const Type& from, T (&to)[N])
    {
        for (std::size_t i = 0; i < N; ++i)
            Kept<T>::Back(from[i], to[i]);
    }
};

template <typename Record, auto Member>
using FieldType = std::remove_cvref_t<decltype(std::declval<Record&>().*Member)>;

} // namespace fieldsnapshot

template <typename Record, auto... Members>
class FieldSnapshot {
public:
    void Take(const Record& record) { TakeAll(record, std::index_sequence_for<decltype(Members)...>()); }
    void Restore(Record& record) const { RestoreAll(record, std::index_sequence_for<decltype(Members)...>()); }

private:
    template <std::size_t... I>
    void TakeAll(const Record& record, std::index_sequence<I...>)
    {
        (fieldsnapshot::Kept<fieldsnapshot::FieldType<Record, Members>>::Copy(record.*Members, std::get<I>(values_)), ...);
    }
    template <std::size_t... I>
    void RestoreAll(Record& record, std::index_sequence<I...>) const
    {
        (fieldsnapshot::Kept<fieldsnapshot::FieldType<Record, Members>>::Back(std::get<I>(values_), record.*Members), ...);
    }

    std::tuple<typename fieldsnapshot::Kept<fieldsnapshot::FieldType<Record, Members>>::Type...> values_;
};
