#pragma once
// What the account popup tells the player when a sign-in or share service answers: without it a
// cancelled log-in, sign-in or share changed nothing on screen.
inline constexpr const char* kSignInNotAvailableText = "Sign-in is not available on this device";
inline constexpr const char* kSignedInText = "Signed in";
inline constexpr const char* kSharedText = "Link shared, thank you!";
