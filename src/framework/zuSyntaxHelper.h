#pragma once
// Small operations on strings, lists, fixed arrays, dictionaries and callbacks, used in place of
// open-coded loops. A null container or string is a null pointer, so the emptiness tests come in
// pointer and reference forms. A fixed array is a vector whose length the caller keeps; its null
// slot is a value-initialised element (a null pointer or handle). Dictionaries are any map-like
// container. An out-of-range index throws std::out_of_range before anything is changed, as the
// container's own checked access would.
#include <algorithm>
#include <concepts>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace zuSystem {

template <class M>
concept zuDictionary = requires(const M& m) {
    typename M::key_type;
    typename M::mapped_type;
    { m.size() } -> std::convertible_to<std::size_t>;
    m.begin()->first;
    m.begin()->second;
};

class zuSyntaxHelper {
public:
    zuSyntaxHelper() = delete;

    static bool IsNullOrEmpty(const std::string* _self) { return _self == nullptr || _self->empty(); }
    static bool IsNullOrEmpty(const std::string& _self) { return _self.empty(); }

    template <class T, class A>
    static bool IsNullOrEmpty(const std::vector<T, A>* _self) {
        return _self == nullptr || _self->empty();
    }
    template <class T, class A>
    static bool IsNullOrEmpty(const std::vector<T, A>& _self) {
        return _self.empty();
    }

    template <zuDictionary M>
    static bool IsNullOrEmpty(const M* _self) {
        return _self == nullptr || _self->size() == 0;
    }
    template <zuDictionary M>
    static bool IsNullOrEmpty(const M& _self) {
        return _self.size() == 0;
    }

    template <zuDictionary M>
    static std::vector<typename M::key_type> KeyList(const M& _self) {
        std::vector<typename M::key_type> keys;
        keys.reserve(_self.size());
        for (const auto& entry : _self) keys.push_back(entry.first);
        return keys;
    }

    template <zuDictionary M>
    static std::vector<typename M::mapped_type> ValueList(const M& _self) {
        std::vector<typename M::mapped_type> values;
        values.reserve(_self.size());
        for (const auto& entry : _self) values.push_back(entry.second);
        return values;
    }

    // Appends value-initialised elements or drops the last ones until the list holds _num.
    template <class T, class A>
    static void Resize(std::vector<T, A>& _self, int _num) {
        if (_num < 0) throw std::out_of_range("zuSyntaxHelper::Resize: negative count");
        while (Count(_self) < _num) _self.emplace_back();
        while (Count(_self) > _num) _self.pop_back();
    }

    // Moves the element at _from to _to; the elements between shift one place towards _from.
    template <class T, class A>
    static void MoveAtItem(std::vector<T, A>& _self, int _from, int _to) {
        CheckIndex(_self, _from);
        CheckIndex(_self, _to);
        const auto first = _self.begin();
        if (_from < _to) {
            std::rotate(first + _from, first + _from + 1, first + _to + 1);
        } else if (_from > _to) {
            std::rotate(first + _to, first + _from, first + _from + 1);
        }
    }

    template <class T, class A>
    static void MoveAtHead(std::vector<T, A>& _self, int _from) {
        if (_from != 0) MoveAtItem(_self, _from, 0);
    }

    template <class T, class A>
    static void MoveAtTail(std::vector<T, A>& _self, int _from) {
        const int last = Count(_self) - 1;
        if (_from != last) MoveAtItem(_self, _from, last);
    }

    // Fixed-array forms: the length never changes.
    template <class T, class A>
    static void RemoveAt(std::vector<T, A>& _self, int _index) {
        CheckIndex(_self, _index);
        std::move(_self.begin() + _index + 1, _self.end(), _self.begin() + _index);
        _self.back() = T{};
    }

    template <class T, class A>
    static void MoveAt(std::vector<T, A>& _self, int _from, int _to) {
        MoveAtItem(_self, _from, _to);
    }

    template <class T, class A>
    static void Swap(std::vector<T, A>& _self, int _from, int _to) {
        CheckIndex(_self, _from);
        CheckIndex(_self, _to);
        using std::swap;
        swap(_self[_from], _self[_to]);
    }

    // Every position i in turn swaps with a position drawn from the whole array (possibly i
    // itself): exactly one draw from the shared generator per element.
    template <class T, class A>
    static std::vector<T, A>& Shuffle(std::vector<T, A>& _self) {
        const int n = Count(_self);
        using std::swap;
        for (int i = 0; i < n; ++i) {
            const int j = engine::Random::RangeExclusive(0, n);
            swap(_self[i], _self[j]);
        }
        return _self;
    }

    // Callbacks: called only when set. Argument types follow the callback, so literals convert.
    static void Call(const std::function<void()>& _self) {
        if (_self) _self();
    }
    template <class T1>
    static void Call(const std::function<void(T1)>& _self, std::type_identity_t<T1> _arg1) {
        if (_self) _self(std::forward<T1>(_arg1));
    }
    template <class T1, class T2>
    static void Call(const std::function<void(T1, T2)>& _self, std::type_identity_t<T1> _arg1,
                     std::type_identity_t<T2> _arg2) {
        if (_self) _self(std::forward<T1>(_arg1), std::forward<T2>(_arg2));
    }
    template <class T1, class T2, class T3>
    static void Call(const std::function<void(T1, T2, T3)>& _self, std::type_identity_t<T1> _arg1,
                     std::type_identity_t<T2> _arg2, std::type_identity_t<T3> _arg3) {
        if (_self) _self(std::forward<T1>(_arg1), std::forward<T2>(_arg2), std::forward<T3>(_arg3));
    }
    template <class T1, class T2, class T3, class T4>
    static void Call(const std::function<void(T1, T2, T3, T4)>& _self, std::type_identity_t<T1> _arg1,
                     std::type_identity_t<T2> _arg2, std::type_identity_t<T3> _arg3,
                     std::type_identity_t<T4> _arg4) {
        if (_self) {
            _self(std::forward<T1>(_arg1), std::forward<T2>(_arg2), std::forward<T3>(_arg3),
                  std::forward<T4>(_arg4));
        }
    }

    // Functions: their result when set, otherwise the given result unchanged.
    template <class TResult>
    static TResult Call(const std::function<TResult()>& func, std::type_identity_t<TResult> result) {
        return func ? func() : result;
    }
    template <class TResult, class T1>
    static TResult Call(const std::function<TResult(T1)>& func, std::type_identity_t<T1> _arg1,
                        std::type_identity_t<TResult> result) {
        return func ? func(std::forward<T1>(_arg1)) : result;
    }
    template <class TResult, class T1, class T2>
    static TResult Call(const std::function<TResult(T1, T2)>& func, std::type_identity_t<T1> _arg1,
                        std::type_identity_t<T2> _arg2, std::type_identity_t<TResult> result) {
        return func ? func(std::forward<T1>(_arg1), std::forward<T2>(_arg2)) : result;
    }
    template <class TResult, class T1, class T2, class T3>
    static TResult Call(const std::function<TResult(T1, T2, T3)>& func, std::type_identity_t<T1> _arg1,
                        std::type_identity_t<T2> _arg2, std::type_identity_t<T3> _arg3,
                        std::type_identity_t<TResult> result) {
        return func ? func(std::forward<T1>(_arg1), std::forward<T2>(_arg2), std::forward<T3>(_arg3))
                    : result;
    }
    template <class TResult, class T1, class T2, class T3, class T4>
    static TResult Call(const std::function<TResult(T1, T2, T3, T4)>& func, std::type_identity_t<T1> _arg1,
                        std::type_identity_t<T2> _arg2, std::type_identity_t<T3> _arg3,
                        std::type_identity_t<T4> _arg4, std::type_identity_t<TResult> result) {
        if (!func) return result;
        return func(std::forward<T1>(_arg1), std::forward<T2>(_arg2), std::forward<T3>(_arg3),
                    std::forward<T4>(_arg4));
    }

private:
    template <class T, class A>
    static int Count(const std::vector<T, A>& v) {
        return static_cast<int>(v.size());
    }

    template <class T, class A>
    static void CheckIndex(const std::vector<T, A>& v, int index) {
        if (index < 0 || index >= Count(v)) throw std::out_of_range("zuSyntaxHelper: index out of range");
    }
};

}  // namespace zuSystem
