/*
 * Creates a dialog from its template, places it on the canvas and starts its opening. The steps in
 * OpenPopup() depend on their order: the popup gets its parent before Popup::Open(), which puts
 * the dimming layer under that same parent.
 */
#include "ui/popup_opener.h"

#include "engine/animator.h"
#include "engine/log.h"
#include "engine/world.h"

void PopupOpener::Start() { m_canvas = world().Find("Canvas"); }

engine::GameObject* PopupOpener::OpenPopup() {
  engine::World& w = world();
  engine::GameObject* popup = w.Instantiate(popupPrefab);
  if (!popup) return nullptr;
  popup->SetActive(true);
  // From here the scale has to come from the animator's pose or, for a sprite popup, from the fit
  // to the screen in Popup::Open().
  popup->transform.localScale = engine::Vec3::Zero();
  // The first pose of the opening animation is applied before the popup is ever drawn.
  if (auto* animator = popup->GetComponent<engine::Animator>()) animator->Advance(0.01f);

  // The handle is empty when Start() has not found a canvas or that canvas is gone since.
  if (!m_canvas) m_canvas = w.Find("Canvas");
  if (engine::GameObject* canvas = m_canvas.get()) popup->SetParent(canvas, false);
  else engine::Log::Warning("No \"Canvas\" to open " + popup->name + " on");

  if (auto* behaviour = popup->GetComponent<Popup>()) behaviour->Open();
  return popup;
}

std::string PopupCloneName(const std::string& popupPrefab) {
  // A path without a slash is used whole: "LifePopup" gives "LifePopup(Clone)".
  const auto slash = popupPrefab.find_last_of('/');
  return (slash == std::string::npos ? popupPrefab : popupPrefab.substr(slash + 1)) + "(Clone)";
}

PopupOpener* AddPopupOpener(engine::GameObject& owner, const std::string& popupPrefab) {
  auto* opener = owner.AddComponent<PopupOpener>();
  opener->popupPrefab = popupPrefab;
  return opener;
}
