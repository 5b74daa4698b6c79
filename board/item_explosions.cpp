// Item: the explosions of the breakers and the combinations of two special pieces. Their areas,
// waves and combination effects come with the special pieces; until then a breaker clears only
// itself and a combination swap changes nothing but the move it spends.
#include "board/item.h"

void Item::ColumnBreakerExplosion() {}
void Item::RowBreakerExplosion() {}
void Item::BombBreakerExplosion() {}
void Item::XBreakerExplosion() {}
void Item::BigColumnBreakerExplosion() {}
void Item::BigRowBreakerExplosion() {}
void Item::CrossBreakerExplosion() {}

void Item::RainbowDestroy(Item*, Item*) {}
void Item::TwoColRowBreakerDestroy(Item*, Item*) {}
void Item::TwoBombBreakerDestroy(Item*, Item*) {}
void Item::TwoXBreakerDestory(Item*, Item*) {}
void Item::ColRowBreakerAndBombBreakerDestroy(Item*, Item*) {}
void Item::ColRowBreakerAndXBreakerDestroy(Item*, Item*) {}
void Item::BombBreakerAndXBreakerDestroy(Item*, Item*) {}
