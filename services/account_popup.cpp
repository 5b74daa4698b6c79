/*
 * Builds the map's account popup and registers it as a template. The log-in, sign-in and rate-us
 * behaviours all sit on the panel, and each button calls one of them. Rows are placed down from
 * the panel's top edge, so they keep their places under the title when the height changes.
 */
#include "services/account_popup.h"

#include "core/settings.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "services/platform_signin.h"
#include "services/rate_us.h"
#include "services/social_login.h"
#include "ui/animated_button.h"
#include "ui/popup_templates.h"
#include "ui/ui_kit.h"

using engine::GameObject;
using namespace ui_kit;

namespace {

void BuildAccountPopup(GameObject& root) {
  // Without a store page the rate-us button is not shown, and the panel is a button shorter.
  const bool rateUs = !Settings::Of(root.world()).String("RateUs", "storeAddress", "").empty();
  // The difference of 115 is one button row: the rows lie at 450, 565, 680 and 795 below the top.
  // The origin is the panel's centre, so the top is at 450 or 392.5.
  const float height = rateUs ? 900 : 785;
  const float top = height * 0.5f;
  GameObject* panel = MakePopupPanel(root, 600, height, "Your account");
  auto* social = panel->AddComponent<SocialLogin>();
  social->pictureImage = MakeImage(panel, "pictureImage", "UI/icon_player", {0, top - 190}, {128, 128});
  social->nameText = MakeText(panel, "nameText", "", {0, top - 280}, {480, 56}, 40, kTitle);
  // What the last log-in, sign-in or share came to.
  engine::Text* status = MakeText(panel, "statusText", "", {0, top - 340}, {480, 64}, 27);
  // SocialLogin and PlatformSignin share this one text, so the later answer replaces the earlier.
  social->statusText = status;
  auto* platform = panel->AddComponent<PlatformSignin>();
  platform->statusText = status;
  MakeButton(panel, "LoginButton", "UI/button_blue", {0, top - 450}, {420, 100}, "Log in", [social] { social->Login(); });
  MakeButton(panel, "SigninButton", "UI/button_green", {0, top - 565}, {420, 100}, "Sign in with account",
             [platform] { platform->Signin(); });
  MakeButton(panel, "ShareButton", "UI/button_orange", {0, top - 680}, {420, 100}, "Share",
             [social] { social->Share(); });
  auto* rate = panel->AddComponent<RateUs>();
  // Made with or without a store address, and handed to RateUs as its object.
  rate->button = MakeButton(panel, "RateUsButton", "UI/button_red", {0, top - 795}, {420, 100}, "Rate us",
                            [rate] { rate->OpenUrl(); })->gameObject;
  AddCloseButton(root, panel);
}

}  // namespace

void RegisterAccountPopupTemplate(engine::World& world) {
  world.resources().RegisterTemplate(kAccountPopup, BuildAccountPopup);
}
