#pragma once
// A list of callbacks that subsystems join and leave by the number Add
// gives; Run calls them in the order they joined.

#include <functional>
#include <utility>
#include <vector>

template <typename... Args>
class THookList {
public:
    using THook = std::function<void(Args...)>;

    int Add(THook hook)
    {
        FHooks.emplace_back(FNextId, std::move(hook));
        return FNextId++;
    }
    void Remove(int id)
    {
        std::erase_if(FHooks, [id](const auto &entry) { return entry.first == id; });
    }
    void Run(Args... args) const
    {
        // A hook may add or remove hooks while the list runs.
        const auto hooks = FHooks;
        for (const auto &entry : hooks)
            entry.second(args...);
    }
    bool Empty() const { return FHooks.empty(); }

private:
    std::vector<std::pair<int, THook>> FHooks;
    int FNextId = 1;
};
