"""Picks the hero's next walk from the run the game saved at the end of its last turn.

Usage: safest_step.py RUN_JSON. Prints the arrow key (as xdotool names it) of the safest card
next to the hero, what that card holds, the hero's health and its weapon's damage. An empty card
or a potion comes before a weapon (its panel asks, and an unarmed hero wants one), an enemy the
weapon beats before one it only wears, and a blow the hero cannot take comes last of all.
"""
import json
import sys

STEPS = {"Up": (-1, 0), "Down": (1, 0), "Left": (0, -1), "Right": (0, 1)}


def risk(card, hero, weapon):
    kind, name = card["kind"], card["name"]
    if kind == "None":
        return 1
    if kind == "Item":
        if "spike" in name.lower():
            return 9
        hurt = hero["health"] < hero["maxHealth"]
        return 0 if hurt and "potion" in name.lower() else 1
    if kind == "Weapon":
        return 0 if weapon == 0 else 2
    health = card["health"] or 0
    enemy = card.get("enemy") or {}
    if weapon > 0 and enemy.get("typeEnemy") != "Skeleton":
        return 3 if weapon >= health else 8
    return 100 if health >= hero["health"] else 20 + health


def main(path):
    with open(path) as f:
        saved = json.load(f)
    hero = saved["hero"]
    weapon = (hero.get("weapon") or {}).get("value") or 0
    at = next(card["pos"] for card in saved["cards"] if card["kind"] == "Hero")
    cards = {tuple(card["pos"]): card for card in saved["cards"]}
    choices = []
    for key, (dx, dy) in STEPS.items():
        card = cards.get((at[0] + dx, at[1] + dy))
        if card is not None:
            choices.append((risk(card, hero, weapon), key, card["kind"], card["name"]))
    _, key, kind, name = min(choices)
    print(key, kind, name.replace(" ", "_"), hero["health"], weapon)


if __name__ == "__main__":
    main(sys.argv[1])
