#pragma once
// The file dialogs' filters as the platform reads them: a "*.*" pattern
// stands for every file, names without an extension included, where Qt's
// own matching would want a dot.
class QFileDialog;

namespace cw {

void MatchAllFilesWithStarDotStar(QFileDialog& dialog);

}  // namespace cw
