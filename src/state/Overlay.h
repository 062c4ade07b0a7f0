// What is shown over every scene: the toast message and the banner. The ads manager draws
// them; game code below it (the player's values, the numbers screens) reaches them here
// instead of including it. The manager registers when it takes its app-wide role; with
// none registered, or after it was destroyed, these do nothing.
#pragma once

#include <string>

namespace brim {

class Component;

class Overlay {
 public:
  virtual void ShowDebugMessage(const std::string& text) = 0;
  virtual void ShowBanner() = 0;

 protected:
  ~Overlay() = default;
};

// `overlay` is a component that is an Overlay; it stays registered until destroyed.
void RegisterOverlay(Component& overlay);
// The registered overlay, or null.
Overlay* LiveOverlay();

// Shows `text` as the toast message; an empty text (a scene's text left unset) shows none.
void Toast(const std::string& text);
// The toast in the player's language: `korean` for Korean players, else `english`.
void Toast(const std::string& korean, const std::string& english);
void ShowBanner();

}  // namespace brim
