/*
 * Builds the account popup in code: a panel that carries the log-in, sign-in and rating
 * components, with buttons that call straight into them. The builder is registered under the path
 * in kAccountPopup, which has to happen before the popup is asked for by that path.
 */
#include "services/account_popup.h"

#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "presentation/popup_templates.h"
#include "presentation/ui_kit.h"
#include "services/platform_signin.h"
#include "services/rate_us.h"
#include "services/social_login.h"

using engine::GameObject;
using namespace ui_kit;

namespace {

void BuildAccountPopup(GameObject& root) {
  GameObject* panel = MakePopupPanel(root, 600, 860, "Your account");
  // The button callbacks below capture these components as raw pointers, so they must live as long
  // as the buttons; both are made on the same panel.
  auto* social = panel->AddComponent<SocialLogin>();
  social->pictureImage = MakeImage(panel, "pictureImage", "UI/icon_player", {0, 250}, {128, 128});
  social->nameText = MakeText(panel, "nameText", "", {0, 145}, {480, 60}, 40, kTitle);
  auto* platform = panel->AddComponent<PlatformSignin>();
  auto* rate = panel->AddComponent<RateUs>();
  // Buttons are 100 high and placed 115 apart (40, -75, -190, -305), which leaves gaps of 15.
  MakeButton(panel, "LoginButton", "UI/button_blue", {0, 40}, {420, 100}, "Log in", [social] { social->Login(); });
  MakeButton(panel, "SigninButton", "UI/button_green", {0, -75}, {420, 100}, "Sign in with account",
             [platform] { platform->Signin(); });
  MakeButton(panel, "ShareButton", "UI/button_orange", {0, -190}, {420, 100}, "Share", [social] { social->Share(); });
  MakeButton(panel, "RateUsButton", "UI/button_red", {0, -305}, {420, 100}, "Rate us", [rate] { rate->OpenUrl(); });
  AddCloseButton(root, panel);
}

}  // namespace

void RegisterAccountPopupTemplate(engine::World& world) {
  world.resources().RegisterTemplate(kAccountPopup, BuildAccountPopup);
}
