/*
 * Keeps at most one hair piece and one outfit showing, each tracked by its own reference.
 * SwapPreview does the switching, and the two wrappers store its result as the new current piece.
 */
#include "appearance/PreviewChar.h"

#include "eng/core/GameObject.h"
#include "eng/core/Log.h"

eng::GameObject* PreviewChar::SwapPreview(int ID, const std::vector<eng::Ref<eng::GameObject>>& list,
                                          const eng::Ref<eng::GameObject>& crrPreview) {
  if (crrPreview) crrPreview->SetActive(false);
  if (ID < 0 || ID >= static_cast<int>(list.size())) {
    eng::Log::Error("PreviewChar: piece ", ID, " is not in the stand's list of ", list.size());
    return nullptr;
  }
  eng::GameObject* piece = list[static_cast<size_t>(ID)].Get();
  // The piece was already hidden above, so pressing ID 2 three times shows it, hides it and shows
  // it again.
  if (!piece || piece == crrPreview.Get()) return nullptr;
  piece->SetActive(true);
  return piece;
}

void PreviewChar::SwapPreviewHair(int ID) { currentPreviewHair = SwapPreview(ID, HairList, currentPreviewHair); }

void PreviewChar::SwapPreviewClother(int ID) {
  currentPreviewClother = SwapPreview(ID, ClotherList, currentPreviewClother);
}

void PreviewChar::OnPreview(ItemType type, int ID) {
  if (type == ItemType::Hair)
    SwapPreviewHair(ID);
  else
    SwapPreviewClother(ID);
}
