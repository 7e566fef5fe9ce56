#pragma once
// What the top bar refreshes when gold or keys change.
enum class TypeItem {
    Coin = 0,
    Key = 1,
};
