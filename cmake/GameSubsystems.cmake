# The game's subsystem folders, the one list of them: src/<name>/ holds a subsystem's components and
# tests/<name>/ its tests (both part of the game library and the game_tests program). The scene comes last:
# it builds the others' objects. A new subsystem is added here and nowhere else.
set(VANTORRO_GAME_SUBSYSTEMS game gang home hazards camera effects economy ads audio ui scenery services scene)
