#pragma once
// What a weapon would have a bot do now.
enum class AttackType : int { SHOULD_NOT_ATTACK = 0, ATTACK_CHARACTER = 1, BREAK_OBJECT = 2 };
