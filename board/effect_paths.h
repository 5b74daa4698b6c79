/*
 * Turns a cookie colour number into the path of a resource held by Configure, one switch for each
 * kind of effect. The functions keep no state, and the empty string is their only sign of failure,
 * so callers test for it before spawning: Effect in item.cpp and Node::CageExplode both do. The
 * numbering is the one behind kColorWords in item.cpp, and a change to it has to be made in both
 * places.
 */
#pragma once
// The effect and stripe resources of each cookie colour 1 to 6; empty for any other colour, so a
// piece without a cookie colour simply shows nothing.
#include <string>

#include "core/configure.h"

namespace effect_paths {

// Also serves gingerbread, rock candy and broken cages, which show the burst of their colour.
inline std::string CookieExplosion(int color) {
  switch (color) {
    case 1: return Configure::BlueCookieExplosion();
    case 2: return Configure::GreenCookieExplosion();
    case 3: return Configure::OrangeCookieExplosion();
    case 4: return Configure::PurpleCookieExplosion();
    case 5: return Configure::RedCookieExplosion();
    case 6: return Configure::YellowCookieExplosion();
    default: return {};
  }
}

// Expects a colour, not an item type value: the orange cookie has colour 3 but type value 11,
// which would land in the default case.
inline std::string Striped(int color) {
  switch (color) {
    case 1: return Configure::ColRowBreaker1();
    case 2: return Configure::ColRowBreaker2();
    case 3: return Configure::ColRowBreaker3();
    case 4: return Configure::ColRowBreaker4();
    case 5: return Configure::ColRowBreaker5();
    case 6: return Configure::ColRowBreaker6();
    default: return {};
  }
}

inline std::string BombExplosion(int color) {
  switch (color) {
    case 1: return Configure::BreakerExplosion1();
    case 2: return Configure::BreakerExplosion2();
    case 3: return Configure::BreakerExplosion3();
    case 4: return Configure::BreakerExplosion4();
    case 5: return Configure::BreakerExplosion5();
    case 6: return Configure::BreakerExplosion6();
    default: return {};
  }
}

// Case n has to return the entry numbered n, or a piece would show another colour's stripe.
inline std::string Stripe(int color) {
  switch (color) {
    case 1: return Configure::ColumnBreakerAnimation1();
    case 2: return Configure::ColumnBreakerAnimation2();
    case 3: return Configure::ColumnBreakerAnimation3();
    case 4: return Configure::ColumnBreakerAnimation4();
    case 5: return Configure::ColumnBreakerAnimation5();
    case 6: return Configure::ColumnBreakerAnimation6();
    default: return {};
  }
}

inline std::string BigStripe(int color) {
  switch (color) {
    case 1: return Configure::BigColumnBreakerAnimation1();
    case 2: return Configure::BigColumnBreakerAnimation2();
    case 3: return Configure::BigColumnBreakerAnimation3();
    case 4: return Configure::BigColumnBreakerAnimation4();
    case 5: return Configure::BigColumnBreakerAnimation5();
    case 6: return Configure::BigColumnBreakerAnimation6();
    default: return {};
  }
}

}  // namespace effect_paths
