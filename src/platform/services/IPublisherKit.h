#pragma once
// The publisher kit: the publisher's record of play sessions, a game-started report when a level is
// about to be played and game-finished reports when one ends or is left. Reached through
// Services::PublisherKit().
namespace engine {

class IPublisherKit {
public:
    virtual ~IPublisherKit() = default;
    virtual void GameStarted(int level) = 0;                         // the level about to be played
    virtual void GameFinished(bool levelComplete, float score) = 0;  // levelComplete: the level was won
};

}  // namespace engine
