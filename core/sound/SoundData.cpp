/*
 * Lists the clip fields for the reflector under the names that content uses to set them. Each key
 * repeats its member's spelling, odd ones included, so renaming a key would cut it off from
 * content stored under the old name.
 */
#include "core/sound/SoundData.h"

void SoundData::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("AudioClickBtn", AudioClickBtn);
    r.Field("AudioFootStepHuman", AudioFootStepHuman);
    r.Field("AudioFootStepZombie", AudioFootStepZombie);
    r.Field("AudioRevive", AudioRevive);
    r.Field("AudioReward", AudioReward);
    r.Field("AudioSpinWheel", AudioSpinWheel);
    r.Field("AudioStartCrewmate", AudioStartCrewmate);
    r.Field("AudioStartImpostor", AudioStartImpostor);
    r.Field("AudioWin", AudioWin);
    r.Field("AudioLose", AudioLose);
    r.Field("AudioLobby", AudioLobby);
    // Here and in the other indexed lists the order of entries carries meaning: moving one in
    // content changes which sound plays.
    r.Field("AudioBgs", AudioBgs);
    r.Field("CinematicAudioClips", CinematicAudioClips);
    r.Field("AudioOverTime", AudioOverTime);
    r.Field("AudioSingleKills", AudioSingleKills);
    r.Field("AudioMultiKills", AudioMultiKills);
    r.Field("AudioBossClips", AudioBossClips);
    r.Field("JumpSounds", JumpSounds);
    // The entries are structs, each of which reflects its own swing and hit clips.
    r.Field("AudioAttacks", AudioAttacks);
    r.Field("reloadGun", reloadGun);
    r.Field("AudioZombieTurn", AudioZombieTurn);
    r.Field("AudioZombieDie", AudioZombieDie);
    r.Field("AudiosHumanDie", AudiosHumanDie);
    r.Field("ObjectBroken", ObjectBroken);
    r.Field("DoorOpen", DoorOpen);
    r.Field("ElevOpen", ElevOpen);
    r.Field("ElevClose", ElevClose);
    r.Field("ElevRun", ElevRun);
    r.Field("BreakLaptop", BreakLaptop);
    r.Field("BreakToilet", BreakToilet);
    r.Field("BombExplode", BombExplode);
    // Indexed by value less one, so value 1 takes entry 0.
    r.Field("ListAudioCollects", ListAudioCollects);
    r.Field("adlibKills", adlibKills);
    r.Field("adlibDies", adlibDies);
    r.Field("adlibAlert", adlibAlert);
    r.Field("missonSucessful", missonSucessful);
    r.Field("missionFailed", missionFailed);
    r.Field("Others", Others);
}
