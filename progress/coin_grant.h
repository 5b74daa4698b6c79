#pragma once
// A grant of game coins shown on a coin counter: added to the balance GameData holds at that
// moment and saved, with the coin-add sound and the map's coin label refreshed; the counter rolls
// from the balance before the grant to the new one. The counter's label is the map's coin label,
// which every other payment refreshes, so the amount the counter saw when it was made may be long
// out of date; rolling from that would show coins lost and found again.
class CoinCounter;

void GrantCoins(CoinCounter& counter, int coins);
