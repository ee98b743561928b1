#pragma once
// The object tags and sound names the whole game compares against. Tags are what scene objects carry
// (contacts are dispatched on the other object's tag); the *SFX names key the audio manager's sound list.
// Compared exactly: mind the stored values that differ from the field names ("GangGate", "PowerUp").
#include <string>

struct GameTags {
    // Object tags
    static inline const std::string playerTag = "Player";
    static inline const std::string good = "good";
    static inline const std::string bad = "bad";                // home-phase bad item
    static inline const std::string obstacle = "obstacle";      // a bike hits an obstacle
    static inline const std::string end = "end";                // the gang reaches the end line
    static inline const std::string charcter = "charcter";
    static inline const std::string exitArea = "exitArea";      // the leader leaves the home arena
    static inline const std::string collectables = "collectables";  // home-phase collectable item
    static inline const std::string collectBike = "collectBike";    // a bike waiting on the track
    static inline const std::string bike = "bike";              // a bike of the gang
    static inline const std::string enemy = "enemy";            // an enemy bike
    static inline const std::string enemyHolder = "enemyHolder";  // the enemy gang group
    static inline const std::string cash = "cash";
    static inline const std::string multiplier = "multiplier";  // coin gate
    static inline const std::string gangGate = "GangGate";      // gate that adds or removes bikes
    static inline const std::string movingEnemy = "MovingEnemy";
    static inline const std::string bikeOnGate = "BikeOnGate";  // bikes parked in the home arena

    // Sound names
    static inline const std::string PowerUpSFX = "PowerUp";
    static inline const std::string GateOpenSFX = "GateOpen";
    static inline const std::string FloorCrackSFX = "FloorCrack";
    static inline const std::string DieGangSFX = "DieGang";
    static inline const std::string EngineStartSFX = "EngineStart";
    static inline const std::string MotorSFX = "Motor";         // engine loop of the run
    static inline const std::string FightSFX = "Fight";
};
