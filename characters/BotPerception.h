#pragma once
// How a bot finds an enemy: by hearing (within its hearing radius, shrunk by the target's
// detection-reducing resource), and by sight (not behind the bot unless close, and no wall
// or door between them). The searching transitions use these on their gated frames.
class Character;

namespace BotPerception {

// The target's ReduceDetectRange total; 0 without a collector.
float ReduceDetectRange(Character* target);
// A character of the level that exists, is not the bot, is not its ally, is alive and can die.
bool IsEnemy(Character* bot, Character* candidate);
// Behind the bot (cosine below 0.25 between its forward and the way to the candidate) at
// more than 0.4 × its hearing radius, or a ray 1 m above the bot toward the candidate hits
// the layers in `layerMask`.
bool IsObstructed(Character* bot, Character* candidate, int layerMask);
// For a running chase: behind the bot at any distance, or a wall in between (doors do not
// count).
bool IsObstructedForChase(Character* bot, Character* target);
// The first enemy of the level's list, in order, heard and seen by the bot; null when none or
// without a level. With `withReduction` the target's ReduceDetectRange counts.
Character* FindTarget(Character* bot, bool withReduction);
// The layers "Wall" and "Door", and "Wall" alone.
int WallAndDoorMask();
int WallMask();
// True on frames whose counter modulo `every` equals `phase`.
bool OnGatedFrame(int phase, int every);

// The cosine below which a candidate counts as behind the bot, and the fraction of the
// hearing radius within which the bot notices what is behind it.
inline constexpr float BehindCosine = 0.25f;
inline constexpr float CloseFraction = 0.4f;

}  // namespace BotPerception
