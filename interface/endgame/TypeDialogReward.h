#pragma once
// Where the shared reward popup was opened from.
enum class TypeDialogReward {
    LUCKY_WHEEL = 0,
    END_GAME = 1,
};
