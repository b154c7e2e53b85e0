#pragma once

#include <algorithm>
#include <vector>

// The enabled instances of a drawable type, in the order they were enabled. Members add themselves
// in OnEnable and leave in OnDisable, which the world always calls before destroying them, so the
// list never holds a destroyed instance.
template <class T>
class ActiveList {
public:
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
    static void Add(T* item) { Items().push_back(item); }
    static void Remove(T* item) { std::erase(Items(), item); }
};
