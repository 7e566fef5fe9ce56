#pragma once
// The two elevators of a level: the humans' side (ENTRY) and the monsters' side (EXIT).
enum class ElevatorType { ENTRY = 0, EXIT = 1 };
