// The 동영상 menu and the frame steps.
#include "editor/ui/CCuewrightView.h"
#include "editor/ui/commands/CommandRunner.h"
#include "platform/TextCodec.h"
#include "player/PlaybackCommands.h"
#include "resources/TextMark.h"
#include "sami/PreviewCopy.h"
#include "sami/PreviewStart.h"

namespace cw {
namespace {

// Each a toggle with normal speed, as half speed is.
constexpr double kSpeeds[] = {0.75, 1.25, 1.5, 2.0};

// Index picks the entry of kSpeeds: 0 is 0.75 and 3 is 2.0. The menu texts below are written out
// by hand, so reordering the array would put other speeds behind them.
template <int Index>
void PlayAtSpeed(CommandContext& c) {
    OnPlaybackSpeed(c.player.Host(), kSpeeds[Index]);
    // The display is refreshed by hand after the change, as the half speed record does too.
    c.player.ShowRate();
}

void PlayEdited(CommandContext& c) {
    // Where playback starts comes from the edit buffer, not from the player's present position.
    const double start = PreviewStartPoint(c.edit);
    // GetText returns bytes of the document's encoding, so PreviewCopy has to be told whether they
    // are UTF-8.
    const bool utf8 = c.edit.Codec().Encoding() == TextEncoding::Utf8;
    // The class the timing keys write is the one the user looks at.
    const std::string only = c.view.TimingClasses().PreviewClass();
    // An empty class name becomes nullopt, so that "no class chosen" is not taken for a class with
    // an empty name. The view passed otherwise points into the local string, which must therefore
    // live until the call is over. The player gets a copy made from the buffer as it stands, so
    // unsaved changes are played as well.
    c.player.PlayEditedSubtitle(PreviewCopy(c.edit.GetText(), utf8, c.settings.values,
                                            only.empty() ? std::nullopt : std::optional<std::string_view>(only)),
                                start);
}

// The jump records read jumpStep from the player at each run, so a changed step holds from the
// next jump on. Records without menuText are reached by their keys or by name.
constexpr Command kCommands[] = {
    {.name = "media/open",
     .menuText = CW_TR_NOOP("Command", "동영상 열기(&M)"),
     .keys = {"Ctrl+M"},
     .run = [](CommandContext& c) { OnOpenMedia(c.player.Host()); }},
    {.name = "media/play-pause",
     .menuText = CW_TR_NOOP("Command", "재생 / 일시정지"),
     .shortcutLabel = CW_TR_NOOP("Command", "동영상 재생 / 정지"),
     .run = [](CommandContext& c) { OnPlayPause(c.player.Host()); }},
    {.name = "media/jump-back",
     .menuText = CW_TR_NOOP("Command", "다시보기"),
     .shortcutLabel = CW_TR_NOOP("Command", "동영상 5초 당기기"),
     .run = [](CommandContext& c) { OnReplay(c.player.Host(), c.player.jumpStep); }},
    {.name = "media/half-speed",
     .menuText = CW_TR_NOOP("Command", "1/2배속 재생"),
     .shortcutLabel = CW_TR_NOOP("Command", "동영상 1/2 배속 재생"),
     .run =
         [](CommandContext& c) {
             // The speed is changed first and shown second; the other way round the display would
             // keep the old rate.
             OnHalfSpeed(c.player.Host());
             c.player.ShowRate();
         }},
    {.name = "media/speed-0.75", .menuText = CW_TR_NOOP("Command", "0.75배속 재생"), .run = PlayAtSpeed<0>},
    {.name = "media/speed-1.25", .menuText = CW_TR_NOOP("Command", "1.25배속 재생"), .run = PlayAtSpeed<1>},
    {.name = "media/speed-1.5", .menuText = CW_TR_NOOP("Command", "1.5배속 재생"), .run = PlayAtSpeed<2>},
    {.name = "media/speed-2", .menuText = CW_TR_NOOP("Command", "2배속 재생"), .run = PlayAtSpeed<3>},
    {.name = "media/jump-forward",
     .menuText = CW_TR_NOOP("Command", "건너뛰기"),
     .shortcutLabel = CW_TR_NOOP("Command", "동영상 5초 밀기"),
     .run = [](CommandContext& c) { OnSkip(c.player.Host(), c.player.jumpStep); }},
    {.name = "media/play-edited",
     .menuText = CW_TR_NOOP("Command", "편집중인 자막 재생"),
     .shortcutLabel = CW_TR_NOOP("Command", "편집중인 자막으로재생"),
     .run = PlayEdited},
    {.name = "media/frame-forward",
     .keys = {"Ctrl+Right"},
     .run = [](CommandContext& c) { OnFrameForward(c.player.Host()); }},
    {.name = "media/frame-back", .keys = {"Ctrl+Left"}, .run = [](CommandContext& c) { OnFrameBack(c.player.Host()); }},
};

}  // namespace

std::span<const Command> MediaCommands() { return kCommands; }

}  // namespace cw
