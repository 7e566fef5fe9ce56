#pragma once
// The character roles. The value is also the index of the role's data asset in the game
// manager's roleDatas. What each role is (human or killer, its weapon, its bot behaviour, its
// templates) is its row in core/data/RoleTable.h.
enum class Role {
    NextBot = 0,
    Blue = 1,
    Human = 2,
    Sword = 3,
    M16 = 4,
    Bat = 5,
    Gatling = 6,
    ShotGun = 7,
    Sniper = 8,
    Pistol = 9,
    Bow = 10,
    Evil = 11,
    Alphabet = 12,
    SMG = 13,
    Green = 14,
    Bambam = 15,
    Fiddle = 16,
    Jumbo = 17,
    Opila = 18,
    Fliin = 19,
    Vorn = 20,
    Vornbie = 21,
    Vector = 22,
    Baby = 23,
    Daddy = 24,
};
