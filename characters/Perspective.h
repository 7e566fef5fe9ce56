#pragma once
// How a character is seen: through its own eyes, from outside, or hidden from view.
enum class Perspective { FirstPerson = 0, ThirdPerson = 1, Obstruct = 2 };
