#pragma once
// Every component type, field, layer, tag, mesh and content path that a generated level scene
// names. The generator writes these names and no others; when a game or engine type is renamed,
// this table is the one place to change.
#include <array>
#include <string_view>

namespace levelgen::vocab {

// ---- layers and tags ----
inline constexpr std::string_view kLayerDefault = "Default";
inline constexpr std::string_view kLayerIgnoreRaycast = "Ignore Raycast";
inline constexpr std::string_view kLayerWall = "Wall";
inline constexpr std::string_view kLayerDoor = "Door";
inline constexpr std::string_view kLayerObstacle = "Obstacle";
inline constexpr std::string_view kLayerHouse = "House";
inline constexpr std::string_view kLayerBreakable = "BreakableObject";
inline constexpr std::string_view kLayerCollectibles = "Collectibles";
inline constexpr std::string_view kLayerMinimap = "Minimap";
inline constexpr std::string_view kTagBreakable = "Breakable";
inline constexpr std::string_view kTagTutorial = "Tuts";

// ---- object node keys (the scene format's own) ----
inline constexpr std::string_view kStaticKey = "static";

// ---- rendering ----
// MeshFilter.mesh names a built-in mesh: a unit cube, a unit cylinder (height 1, diameter 1),
// a unit sphere, and a 1 x 1 plane in XZ whose face points up (+y).
inline constexpr std::string_view kMeshFilter = "MeshFilter";
inline constexpr std::string_view kMeshFilterMesh = "mesh";
inline constexpr std::string_view kMeshCube = "Cube";
inline constexpr std::string_view kMeshCylinder = "Cylinder";
inline constexpr std::string_view kMeshSphere = "Sphere";
inline constexpr std::string_view kMeshPlane = "Plane";
inline constexpr std::string_view kMeshRenderer = "MeshRenderer";
inline constexpr std::string_view kMeshRendererMaterial = "materials";  // a list of material paths
inline constexpr std::string_view kMeshRendererColor = "color";
inline constexpr std::string_view kMaterialLit = "Materials/Level/Lit";
inline constexpr std::string_view kMaterialEmissive = "Materials/Level/Emissive";
// The rooms and openings the renderer culls by (boxes are {"min": [x, y, z], "max": [x, y, z]}).
inline constexpr std::string_view kRoomGraph = "RoomGraph";
inline constexpr std::string_view kRoomGraphBounds = "bounds";
inline constexpr std::string_view kRoomGraphRooms = "rooms";
inline constexpr std::string_view kRoomGraphName = "name";
inline constexpr std::string_view kRoomGraphOutside = "outside";
inline constexpr std::string_view kRoomGraphBoxes = "boxes";
inline constexpr std::string_view kRoomGraphOpenings = "openings";
inline constexpr std::string_view kRoomGraphKind = "kind";
inline constexpr std::string_view kRoomGraphOpeningRooms = "rooms";
inline constexpr std::string_view kRoomGraphAxis = "axis";
inline constexpr std::string_view kRoomGraphBox = "box";

inline constexpr std::string_view kLight = "Light";
// A component entry's "type" key names its type, so no field may be called "type".
inline constexpr std::string_view kLightType = "lightType";
inline constexpr int kLightTypePoint = 2;  // LightType: Spot 0, Directional 1, Point 2
inline constexpr int kLightTypeDirectional = 1;
inline constexpr std::string_view kLightColor = "color";
inline constexpr std::string_view kLightIntensity = "intensity";
inline constexpr std::string_view kLightRange = "range";

inline constexpr std::string_view kCamera = "Camera";
inline constexpr std::string_view kCameraOrthographic = "orthographic";
inline constexpr std::string_view kCameraOrthographicSize = "orthographicSize";
inline constexpr std::string_view kCameraNear = "nearClipPlane";
inline constexpr std::string_view kCameraFar = "farClipPlane";
inline constexpr std::string_view kCameraDepth = "depth";

// ---- physics ----
inline constexpr std::string_view kBoxCollider = "BoxCollider";
inline constexpr std::string_view kBoxColliderCenter = "center";
inline constexpr std::string_view kBoxColliderSize = "size";
inline constexpr std::string_view kColliderIsTrigger = "isTrigger";

// ---- navigation bake ----
// Marks static geometry that the level's navigation bake reads: walkable surfaces (floors,
// stairs) and blockers (walls, props, closed door leaves).
inline constexpr std::string_view kNavGeometry = "NavMeshSource";
inline constexpr std::string_view kNavGeometryWalkable = "walkable";

// ---- level manager and its variants ----
inline constexpr std::string_view kLevelManager = "LevelManager";
inline constexpr std::string_view kLevelTutorialManager = "LevelTutorialManager";
inline constexpr std::string_view kLevelCounterStrikeManager = "LevelCounterStrikeManager";
// Fields the generator fills from the layout (the plan never sets them).
inline constexpr std::string_view kLmMapCenter = "mapCenter";
inline constexpr std::string_view kLmMapSize = "mapSize";
inline constexpr std::string_view kLmMapCamera = "mapCamera";
inline constexpr std::string_view kLmRadarCamera = "radarCamera";
inline constexpr std::string_view kLmCharacterPositions = "characterPositions";
inline constexpr std::string_view kLmCollectibleSpawnerManager = "collectibleSpawnerManager";
inline constexpr std::string_view kLmWeaponPickerManager = "weaponPickerManager";
inline constexpr std::string_view kLmRulesController = "rulesController";
inline constexpr std::string_view kLmWorldApi = "worldAPI";
inline constexpr std::string_view kCharacterPositionPosition = "position";
inline constexpr std::string_view kCharacterPositionYaw = "yaw";

// The editor values a plan may set on its manager, with the kind of value each takes and the
// manager variant that has it (empty: every variant).
enum class FieldKind { Float, Int, Bool, Role, RoleAmounts, Path };
struct ManagerField {
    std::string_view name;
    FieldKind kind;
    std::string_view onlyOn;
};
inline constexpr std::array<ManagerField, 14> kManagerFields{{
    {"levelTime", FieldKind::Float, ""},
    {"adsInMiddle", FieldKind::Bool, ""},
    {"overrideLevelDifficulty", FieldKind::Path, ""},
    {"aiDelayAttackTime", FieldKind::Float, ""},
    {"canAIAttack", FieldKind::Bool, ""},
    {"characterProperty", FieldKind::RoleAmounts, ""},
    {"isForcePlayerRole", FieldKind::Bool, ""},
    {"playerRole", FieldKind::Role, ""},
    {"playerWeaponIndex", FieldKind::Int, ""},
    {"tutorialPlayerRole", FieldKind::Role, kLevelTutorialManager},
    {"minGoldDrop", FieldKind::Int, kLevelCounterStrikeManager},
    {"goldParameter", FieldKind::Path, kLevelCounterStrikeManager},
    {"rainbowParameter", FieldKind::Path, kLevelCounterStrikeManager},
    {"chanceRainbowSpawn", FieldKind::Float, kLevelCounterStrikeManager},
}};
// A (role, amount) record.
inline constexpr std::string_view kCharacterPropertyRole = "role";
inline constexpr std::string_view kCharacterPropertyAmount = "amount";

// Alliance rule components a level may carry.
inline constexpr std::array<std::string_view, 4> kRules{"RulesManager", "RulesBattleRoyale", "RulesDoom",
                                                        "RulesDaddyBaby"};

inline constexpr std::string_view kFallBackPlane = "FallBackPlane";

// Character roles by value.
inline constexpr std::array<std::string_view, 25> kRoles{
    "NextBot", "Blue",  "Human", "Sword",    "M16",    "Bat",   "Gatling", "ShotGun", "Sniper",
    "Pistol",  "Bow",   "Evil",  "Alphabet", "SMG",    "Green", "Bambam",  "Fiddle",  "Jumbo",
    "Opila",   "Fliin", "Vorn",  "Vornbie",  "Vector", "Baby",  "Daddy"};

// ---- world: rooms and spawn points ----
inline constexpr std::string_view kWorldApi = "WorldAPI";
inline constexpr std::string_view kWorldEnemySpawnerCount = "EnemySpawnerCount";
inline constexpr std::string_view kWorldRoomCount = "RoomCount";
inline constexpr std::string_view kWorldObjectSpawnPoints = "ObjectSpawnPoints";
inline constexpr std::string_view kWorldEnemySpawnPoints = "EnemySpawnPoints";

// ---- doors and elevators ----
inline constexpr std::string_view kDoor = "DoorController";
inline constexpr std::string_view kDoorIsOpen = "IsOpen";
inline constexpr std::string_view kDoorConnectRoom = "connectRoom";
inline constexpr std::string_view kSingleDoor = "SingleDoorAnimationHandler";
inline constexpr std::string_view kSingleDoorRotor = "Rotor";
inline constexpr std::string_view kDoubleDoor = "DoubleDoorAnimationHandler";
inline constexpr std::string_view kDoubleDoorRotorA = "RotorA";
inline constexpr std::string_view kDoubleDoorRotorB = "RotorB";
inline constexpr std::string_view kSlideDoor = "SlideDoorAnimationHandler";
inline constexpr std::string_view kSlideDoorFirst = "firstHalf";
inline constexpr std::string_view kSlideDoorSecond = "secondHalf";

inline constexpr std::string_view kElevator = "ElevatorController";
inline constexpr std::string_view kElevatorType =
    "elevatorType";  // the ElevatorType ("type" names the component)
inline constexpr std::string_view kElevatorCanOpen = "CanOpen";
inline constexpr std::string_view kElevatorIsOpen = "IsOpen";
inline constexpr std::string_view kElevatorConnectRoom = "connectRoom";
inline constexpr int kElevatorEntry = 0;  // ElevatorType ENTRY
inline constexpr int kElevatorExit = 1;   // ElevatorType EXIT

// ---- hiding spots ----
inline constexpr std::string_view kCloset = "ClosetController";
inline constexpr std::string_view kClosetRotorA = "RotorA";
inline constexpr std::string_view kClosetRotorB = "RotorB";
inline constexpr std::string_view kToyBox = "ToyBoxController";
inline constexpr std::string_view kToyBoxRotor = "Rotor";

// ---- character spawning ----
inline constexpr std::string_view kSpawnAtStart = "SpawnAtStartLevel";
inline constexpr std::string_view kSpawnInRoom = "BotSpawnPoint";
inline constexpr std::string_view kSpawnOnTrigger = "InstanceBotSpawnPoint";
inline constexpr std::string_view kSpawnForceRole = "isForceToBerole";
inline constexpr std::string_view kSpawnRole = "role";
inline constexpr std::string_view kSpawnIsSpawn = "IsSpawn";
inline constexpr std::string_view kSpawnSpawner = "spawner";
inline constexpr std::string_view kSpawnRoomIndex = "roomIndex";
inline constexpr std::string_view kCharacterSpawner = "CharacterSpawner";

// ---- pick-ups ----
inline constexpr std::string_view kCollectibleSpawnerManager = "CollectibleSpawnerManager";
inline constexpr std::string_view kDirectSpawner = "DirectSpawner";
inline constexpr std::string_view kDirectSpawnerParameter = "collectibleParameter";
inline constexpr std::string_view kDefaultCollectible = "Data/Collectibles/Gold";

inline constexpr std::string_view kWeaponPickerManager = "WeaponPickerManager";
inline constexpr std::string_view kWeaponPickerTimeRespawn = "timeRespawn";
inline constexpr std::string_view kWeaponPickerRoles = "roles";
inline constexpr std::string_view kWeaponPickerSpawners = "weaponPickerSpawners";
inline constexpr std::string_view kWeaponPickerDirectSpawner = "WeaponPickerDirectSpawner";
inline constexpr std::string_view kWeaponPickerMaxAmount = "maxAmount";
// The weapon spawner kinds a plan's "weapons"/"spawners" entries choose.
inline constexpr std::string_view kWeaponPickerCircleSpawner = "WeaponPickerCircleSpawner";
inline constexpr std::string_view kWeaponPickerCircleRadius = "radius";
inline constexpr std::string_view kWeaponPickerRectangleSpawner = "WeaponPickerRectangleSpawner";
inline constexpr std::string_view kWeaponPickerRectangleSize = "size";

// ---- side-quest objects ----
inline constexpr std::string_view kBreakable = "BreakableObject";

// ---- scene life ----
inline constexpr std::string_view kChairOscillation = "ChairOscillation";
// Holds a rocking chair's shadow flat on the floor while the chair rocks.
inline constexpr std::string_view kQuaternionIdentity = "QuaternionIdentity";
inline constexpr std::string_view kMaterialBlobShadow = "Materials/Level/BlobShadow";
// A quest computer's screen: bands of light rolling over it.
inline constexpr std::string_view kAutoScrollUV = "AutoScrollUV";
inline constexpr std::string_view kAutoScrollUVSpeed = "scrollSpeed";
inline constexpr std::string_view kMaterialComputerScreen = "Materials/Level/ComputerScreen";
inline constexpr std::string_view kMaterialModifier = "MaterialModifier";
inline constexpr std::string_view kRandomGrass = "RandomGrassBG";
inline constexpr std::string_view kBreakableSound = "breakSound";  // pots 0, stone 1, chest 2, tree 3
// The mark naming the side quest a quest object belongs to.
inline constexpr std::string_view kQuestTarget = "QuestTarget";
// The radar marker of a quest object or an elevator.
inline constexpr std::string_view kMinimapItem = "MinimapItem";
inline constexpr std::string_view kMinimapItemArrow = "arrow";
inline constexpr std::string_view kMinimapItemLight = "lightObj";
inline constexpr std::string_view kSpriteRenderer = "SpriteRenderer";
inline constexpr std::string_view kSpriteRendererSprite = "sprite";
inline constexpr std::string_view kSpriteRendererColor = "color";
inline constexpr std::string_view kPictureMinimapArrow = "Pictures/Icons/RadarArrow";
inline constexpr std::string_view kPictureMinimapLight = "Pictures/Icons/Star";
inline constexpr std::string_view kQuestTargetQuest = "quest";
inline constexpr std::string_view kCrib = "CribController";
// What the player should notice glows: a soft outline around the object.
inline constexpr std::string_view kOutline = "OutlineBehaviour";
inline constexpr std::string_view kIgnoreOutline = "IgnoreOutline";
inline constexpr std::string_view kOutlineSettings = "Settings";
inline constexpr std::string_view kOutlineColor = "_color";
inline constexpr std::string_view kOutlineWidth = "_width";
inline constexpr std::string_view kOutlineIntensity = "_intensity";

// ---- tutorial hints ----
inline constexpr std::string_view kStartTuts = "StartTuts";
inline constexpr std::string_view kMoveTuts = "MoveTuts";
inline constexpr std::string_view kJumpTuts = "JumpTuts";
inline constexpr std::string_view kJumpTutsShown = "isShowTuts";
inline constexpr std::string_view kBabyTuts = "BabyTuts";
inline constexpr std::string_view kHowToKill = "Tutorial_HowToKill";
// The screen pieces of its canvas.
inline constexpr std::string_view kCanvas = "Canvas";
inline constexpr std::string_view kCanvasScaler = "CanvasScaler";
inline constexpr std::string_view kImage = "Image";
inline constexpr std::string_view kText = "Text";
inline constexpr std::string_view kHowToKillHand = "handRectTransform";
inline constexpr std::string_view kHowToKillHandImage = "handImg";
inline constexpr std::string_view kHowToKillText = "text";

}  // namespace levelgen::vocab

namespace levelgen::vocab {

// ---- shaped pick-up spawners ----
inline constexpr std::string_view kLineSpawner = "LineSpawner";
inline constexpr std::string_view kCircleOutlineSpawner = "CircleOutlineSpawner";
inline constexpr std::string_view kCircleSpawner = "CircleSpawner";
inline constexpr std::string_view kRectangleSpawner = "RectangleSpawner";
inline constexpr std::string_view kSpawnerAmount = "amount";
inline constexpr std::string_view kSpawnerRadius = "radius";
inline constexpr std::string_view kSpawnerStartAngle = "startAngle";
inline constexpr std::string_view kSpawnerMaxAngle = "maxAngle";
inline constexpr std::string_view kSpawnerSize = "size";
inline constexpr std::string_view kLineStart = "startPoint";
inline constexpr std::string_view kLineEnd = "endPoint";

// ---- breakable pieces ----
inline constexpr std::string_view kRigidbody = "Rigidbody";
inline constexpr std::string_view kRigidbodyKinematic = "isKinematic";
inline constexpr std::string_view kBreakablePieces = "rigidbodies";
inline constexpr std::string_view kBreakableCollider = "collider";
inline constexpr std::string_view kBreakableBreakingPosition = "breakingPosition";

// ---- world props ----
inline constexpr std::string_view kPuddle = "Puddle";
inline constexpr std::string_view kPuddleFootprint = "footprint";
inline constexpr std::string_view kPuddleSprite = "puddleSprite";
inline constexpr std::string_view kFootprintTemplate = "Resources/Props/Footprint";
inline constexpr std::string_view kHole = "TeleportationHole";
inline constexpr std::string_view kHoleConnected = "connectedHole";
inline constexpr std::string_view kHoleLanding = "positionAfterTeleportation";
inline constexpr std::string_view kHoleCollider = "portalCollider";
inline constexpr std::string_view kHoleCenter = "holeCenter";
inline constexpr std::string_view kAudioSource = "AudioSource";
inline constexpr std::string_view kAudioSourceClip = "clip";
inline constexpr std::string_view kAudioSourcePlayOnAwake = "playOnAwake";
inline constexpr std::string_view kAudioSourceSpatialBlend = "spatialBlend";
inline constexpr std::string_view kPropAudioSource = "audioSource";
inline constexpr std::string_view kToiletFlush = "ToiletFlush";
inline constexpr std::string_view kFlushSound = "Sounds/BreakToilet";
inline constexpr std::string_view kWindowJumpScare = "WindowJumpScare";
inline constexpr std::string_view kScarer = "scarer";
inline constexpr std::string_view kScareSound = "Sounds/AudioZombieTurn";
inline constexpr std::string_view kAnimator = "Animator";
inline constexpr std::string_view kAnimatorController = "controller";
inline constexpr std::string_view kScarerController = "Resources/Characters/Animators/ThirdPerson";

// ---- monster holes ----
inline constexpr std::string_view kAmbusher = "Ambusher";
inline constexpr std::string_view kAmbusherCheckPosition = "checkPosition";
inline constexpr std::string_view kTeaser = "Teaser";
inline constexpr std::string_view kTeaserCoinAmount = "coinAmount";
inline constexpr std::string_view kTeaserCoinFX = "coinFX";
inline constexpr std::string_view kMonsterHidingSpot = "hidingSpot";
inline constexpr std::string_view kMonsterPortal = "portalOpener";
inline constexpr std::string_view kMonsterPickups = "collectibleParameters";
inline constexpr std::string_view kPortalOpener = "PortalOpener";
inline constexpr std::string_view kPortalLeft = "leftDoor";
inline constexpr std::string_view kPortalRight = "rightDoor";
inline constexpr std::string_view kIndicator = "Indicator";
inline constexpr std::string_view kIndicatorAnimation = "animation";
inline constexpr std::string_view kMarkerAnimation = "MarkerAnimation";
inline constexpr std::string_view kMarkerAnimations = "animations";
inline constexpr std::string_view kIndicatorAnimations = "Data/IndicatorAnimations";
// A monster's settings a plan may give, each the component field of that name, with the range
// the plan checks (radii in metres, times in seconds, the chance a fraction); a setting the
// plan leaves out keeps the component's default.
struct MonsterSetting {
    std::string_view name;
    double lo, hi;
};
inline constexpr std::array<MonsterSetting, 6> kAmbusherSettings{{{"checkRadius", 0, 100},
                                                                  {"checkMinTime", 0, 600},
                                                                  {"ambushRadius", 0, 100},
                                                                  {"ambushMaxTime", 0, 600},
                                                                  {"attackDelayTime", 0, 60},
                                                                  {"attackTime", 0, 600}}};
inline constexpr std::array<MonsterSetting, 3> kTeaserSettings{
    {{"chanceToShowUp", 0, 1}, {"timeStayOnGround", 0, 600}, {"timeSleep", 0, 600}}};
// The pick-ups a teaser throws when the plan names none: gold twice and the level's key.
inline constexpr std::array<std::string_view, 3> kTeaserPickups{
    "Data/Collectibles/Gold", "Data/Collectibles/Gold", "Data/Collectibles/Key"};

}  // namespace levelgen::vocab
