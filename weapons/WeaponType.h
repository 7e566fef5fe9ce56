#pragma once
// The kind of a weapon model, set on each WeaponUser.
enum class WeaponType : int {
    None = 0,
    zombie = 1,
    bat = 2,
    claymore = 3,
    kiem_dai = 4,
    katana = 5,
    laze_sword = 6,
    kiem_ngulam = 7,
    kiemran = 8,
    AK = 9,
    zombieRange = 10,
};
