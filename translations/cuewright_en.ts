<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ko">
<context>
    <name>AboutDialog</name>
    <message>
        <source>버전 %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>확인</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>BatchCorrection</name>
    <message>
        <source>쀍!</source>
        <translation>Whoa!</translation>
    </message>
</context>
<context>
    <name>CCuewrightDoc</name>
    <message>
        <source>SRT, WebVTT, ASS 자막 (*.srt *.vtt *.ass *.ssa)</source>
        <translation>SRT, WebVTT, ASS subtitles (*.srt *.vtt *.ass *.ssa)</translation>
    </message>
    <message>
        <source>합칠 자막 파일</source>
        <translation>Subtitle File to Merge</translation>
    </message>
    <message>
        <source>자막 파일 (*.srt *.vtt *.ass *.ssa *.smi)</source>
        <translation>Subtitle files (*.srt *.vtt *.ass *.ssa *.smi)</translation>
    </message>
    <message>
        <source>이 언어만 SAMI로 저장</source>
        <translation>Save This Language as SAMI</translation>
    </message>
    <message>
        <source>저장할 언어:</source>
        <translation>Language to save:</translation>
    </message>
    <message>
        <source>%1을(를) 읽을 수 없습니다.
%2</source>
        <translation>Cannot read %1.
%2</translation>
    </message>
    <message>
        <source>%1 (저장 안 됨)</source>
        <translation>%1 (not saved)</translation>
    </message>
    <message>
        <source>읽어 온 %1 파일에는 저장하지 않습니다. .smi 이름을 고르십시오.</source>
        <translation>The %1 file that was read is not written over. Choose a .smi name.</translation>
    </message>
    <message>
        <source>%1은(는) 합칠 수 있는 자막 파일(SRT, WebVTT, ASS, SAMI)이 아닙니다.</source>
        <translation>%1 is not a subtitle file that can be merged (SRT, WebVTT, ASS, SAMI).</translation>
    </message>
    <message>
        <source>%1의 자막 %2개를 %3(으)로 합쳤습니다.</source>
        <translation>Merged %2 captions of %1 as %3.</translation>
    </message>
    <message>
        <source>이 문서에는 언어 클래스(&lt;P Class=...&gt;)가 없습니다.</source>
        <translation>This document has no language class (&lt;P Class=...&gt;).</translation>
    </message>
    <message>
        <source>문서 자신의 파일에는 한 언어만 저장하지 않습니다. 다른 이름을 고르십시오.</source>
        <translation>One language is not saved over the document&apos;s own file. Choose another name.</translation>
    </message>
    <message>
        <source>%1 자막을 저장했습니다: %2</source>
        <translation>Saved the %1 captions: %2</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>싱크 키가 쓰는 언어 (누르면 고릅니다)</source>
        <translation>The language the sync keys write (click to choose)</translation>
    </message>
</context>
<context>
    <name>CPlayer</name>
    <message>
        <source>이 파일을 재생할 수 없습니다.</source>
        <translation>This file cannot be played.</translation>
    </message>
</context>
<context>
    <name>CPlayerWindow</name>
    <message>
        <source>위치</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Lantree (%1배속)</source>
        <translation>Lantree (%1x speed)</translation>
    </message>
</context>
<context>
    <name>ClassChoice</name>
    <message>
        <source>한국어</source>
        <translation>Korean</translation>
    </message>
    <message>
        <source>영어</source>
        <translation>English</translation>
    </message>
    <message>
        <source>일본어</source>
        <translation>Japanese</translation>
    </message>
    <message>
        <source>중국어</source>
        <translation>Chinese</translation>
    </message>
    <message>
        <source>모든 언어</source>
        <translation>All languages</translation>
    </message>
</context>
<context>
    <name>Command</name>
    <message>
        <source>동영상(&amp;M)</source>
        <translation>&amp;Media</translation>
    </message>
    <message>
        <source>자막편집(&amp;S)</source>
        <translation>&amp;Subtitle</translation>
    </message>
    <message>
        <source>레이아웃 코드</source>
        <translation>Layout Code</translation>
    </message>
    <message>
        <source>디버깅</source>
        <translation>Debugging</translation>
    </message>
    <message>
        <source>파일 / 편집(&amp;F)</source>
        <translation>&amp;File / Edit</translation>
    </message>
    <message>
        <source>도움말(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>새로 만들기(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>새 문서를 만듭니다.</source>
        <translation>Creates a new document.</translation>
    </message>
    <message>
        <source>새로 만들기</source>
        <translation>New</translation>
    </message>
    <message>
        <source>열기(&amp;O)...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>기존 문서를 엽니다.</source>
        <translation>Opens an existing document.</translation>
    </message>
    <message>
        <source>열기</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>저장(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>액티브 문서를 저장합니다.</source>
        <translation>Saves the active document.</translation>
    </message>
    <message>
        <source>저장</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>다른 이름으로 저장(&amp;A)...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>액티브 문서를 새 이름으로 저장합니다.</source>
        <translation>Saves the active document under a new name.</translation>
    </message>
    <message>
        <source>다른 이름으로 저장</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>다른 형식으로 내보내기…</source>
        <translation>Export to Another Format…</translation>
    </message>
    <message>
        <source>자막을 SRT, WebVTT 또는 ASS 파일로 내보냅니다.</source>
        <translation>Exports the subtitle as SRT, WebVTT or ASS files.</translation>
    </message>
    <message>
        <source>인코딩 바꾸어 저장</source>
        <translation>Save with Another Encoding</translation>
    </message>
    <message>
        <source>액티브 문서를 다른 인코딩으로 저장합니다.</source>
        <translation>Saves the active document in another encoding.</translation>
    </message>
    <message>
        <source>최근에 사용한 파일</source>
        <translation>Recent File</translation>
    </message>
    <message>
        <source>현재 문서를 엽니다.</source>
        <translation>Opens this document.</translation>
    </message>
    <message>
        <source>끝내기(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Cuewright 란?</source>
        <translation>About Cuewright</translation>
    </message>
    <message>
        <source>프로그램 정보, 버전 번호, 저작권을 표시합니다.</source>
        <translation>Shows the program information, version number and copyright.</translation>
    </message>
    <message>
        <source>정보</source>
        <translation>About</translation>
    </message>
    <message>
        <source>싱크 체커</source>
        <translation>Sync Checker</translation>
    </message>
    <message>
        <source>태그 재정렬</source>
        <translation>Reorder Tags</translation>
    </message>
    <message>
        <source>태그 오류 검색</source>
        <translation>Find Tag Error</translation>
    </message>
    <message>
        <source>실행 취소(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>마지막 작업 실행을 취소합니다.</source>
        <translation>Undoes the last action.</translation>
    </message>
    <message>
        <source>실행 취소</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>다시 실행(&amp;R)</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>실행 취소한 작업을 다시 실행합니다.</source>
        <translation>Redoes the action undone.</translation>
    </message>
    <message>
        <source>다시 실행</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>잘라내기(&amp;T)</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>선택 영역을 잘라내어 클립보드에 넣습니다.</source>
        <translation>Cuts the selection and puts it on the clipboard.</translation>
    </message>
    <message>
        <source>잘라내기</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>복사(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>선택 영역을 복사하여 클립보드에 넣습니다.</source>
        <translation>Copies the selection and puts it on the clipboard.</translation>
    </message>
    <message>
        <source>복사</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>붙여넣기(&amp;P)</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>클립보드 내용을 삽입합니다.</source>
        <translation>Inserts the clipboard contents.</translation>
    </message>
    <message>
        <source>붙여넣기</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>전체선택(&amp;L)</source>
        <translation>Select A&amp;ll</translation>
    </message>
    <message>
        <source>전체 문서를 선택합니다.</source>
        <translation>Selects the entire document.</translation>
    </message>
    <message>
        <source>모두 선택</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>한줄 지우기</source>
        <translation>Delete Line</translation>
    </message>
    <message>
        <source>폰트태그 넣기</source>
        <translation>Insert Font Tag</translation>
    </message>
    <message>
        <source>&lt;FONT&gt; 삽입</source>
        <translation>Insert &lt;FONT&gt;</translation>
    </message>
    <message>
        <source>줄바꿈 태그 넣기</source>
        <translation>Insert Line Break Tag</translation>
    </message>
    <message>
        <source>줄바꿈 태그 삽입</source>
        <translation>Insert line break tag</translation>
    </message>
    <message>
        <source>폰트태그 해제</source>
        <translation>End Font Tag</translation>
    </message>
    <message>
        <source>&lt;/FONT&gt; 삽입</source>
        <translation>Insert &lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>루비태그 삽입</source>
        <translation>Insert Ruby Tag</translation>
    </message>
    <message>
        <source>삽입</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>제거</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>설정</source>
        <translation>Set Up</translation>
    </message>
    <message>
        <source>코드보기</source>
        <translation>View Code</translation>
    </message>
    <message>
        <source>동영상 열기(&amp;M)</source>
        <translation>Open &amp;Media...</translation>
    </message>
    <message>
        <source>재생 / 일시정지</source>
        <translation>Play / Pause</translation>
    </message>
    <message>
        <source>동영상 재생 / 정지</source>
        <translation>Play / pause the video</translation>
    </message>
    <message>
        <source>다시보기</source>
        <translation>Replay</translation>
    </message>
    <message>
        <source>동영상 5초 당기기</source>
        <translation>Video 5 seconds back</translation>
    </message>
    <message>
        <source>1/2배속 재생</source>
        <translation>Play at 1/2 Speed</translation>
    </message>
    <message>
        <source>동영상 1/2 배속 재생</source>
        <translation>Play the video at 1/2 speed</translation>
    </message>
    <message>
        <source>0.75배속 재생</source>
        <translation>Play at 0.75x Speed</translation>
    </message>
    <message>
        <source>1.25배속 재생</source>
        <translation>Play at 1.25x Speed</translation>
    </message>
    <message>
        <source>1.5배속 재생</source>
        <translation>Play at 1.5x Speed</translation>
    </message>
    <message>
        <source>2배속 재생</source>
        <translation>Play at 2x Speed</translation>
    </message>
    <message>
        <source>건너뛰기</source>
        <translation>Skip Ahead</translation>
    </message>
    <message>
        <source>동영상 5초 밀기</source>
        <translation>Video 5 seconds forward</translation>
    </message>
    <message>
        <source>편집중인 자막 재생</source>
        <translation>Play with Edited Subtitle</translation>
    </message>
    <message>
        <source>편집중인 자막으로재생</source>
        <translation>Play with the edited subtitle</translation>
    </message>
    <message>
        <source>환경설정(&amp;O)</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>싱크태그 넣기</source>
        <translation>Insert Sync Tag</translation>
    </message>
    <message>
        <source>SYNC 태그 삽입</source>
        <translation>Insert SYNC tag</translation>
    </message>
    <message>
        <source>공백태그 넣기</source>
        <translation>Insert Blank Tag</translation>
    </message>
    <message>
        <source>nbsp 태그 삽입</source>
        <translation>Insert nbsp tag</translation>
    </message>
    <message>
        <source>현재싱크 -100ms</source>
        <translation>Current Sync -100ms</translation>
    </message>
    <message>
        <source>싱크 100ms 당기기</source>
        <translation>Sync 100ms earlier</translation>
    </message>
    <message>
        <source>현재싱크 +100ms</source>
        <translation>Current Sync +100ms</translation>
    </message>
    <message>
        <source>싱크 100ms 밀기</source>
        <translation>Sync 100ms later</translation>
    </message>
    <message>
        <source>보정있는 싱크 수정</source>
        <translation>Re-time Sync with Correction</translation>
    </message>
    <message>
        <source>보정없는 싱크 수정</source>
        <translation>Re-time Sync without Correction</translation>
    </message>
    <message>
        <source>보정 없는 싱크 수정</source>
        <translation>Re-time sync without correction</translation>
    </message>
    <message>
        <source>외부자막 삽입</source>
        <translation>Insert External Subtitle</translation>
    </message>
    <message>
        <source>일괄 싱크 수정</source>
        <translation>Batch Sync Correction</translation>
    </message>
    <message>
        <source>다른 언어 자막 합치기…</source>
        <translation>Merge Another Language…</translation>
    </message>
    <message>
        <source>SRT, WebVTT, ASS 또는 SAMI 파일의 자막을 다른 언어 클래스로 합칩니다.</source>
        <translation>Merges the captions of an SRT, WebVTT, ASS or SAMI file as another language class.</translation>
    </message>
    <message>
        <source>이 언어만 SAMI로 저장…</source>
        <translation>Save This Language as SAMI…</translation>
    </message>
    <message>
        <source>한 언어 클래스의 자막만 따로 SAMI 파일로 저장합니다.</source>
        <translation>Saves the captions of one language class as a SAMI file of their own.</translation>
    </message>
    <message>
        <source>자막 목록 창</source>
        <translation>Caption List</translation>
    </message>
    <message>
        <source>싱크마다 언어별 자막을 나란히 보여 주는 창을 열거나 닫습니다</source>
        <translation>Shows or hides the pane listing each sync&apos;s captions side by side, a column per language</translation>
    </message>
    <message>
        <source>이전 싱크로</source>
        <translation>Previous Sync</translation>
    </message>
    <message>
        <source>다음 싱크로</source>
        <translation>Next Sync</translation>
    </message>
    <message>
        <source>싱크 언어 바꾸기</source>
        <translation>Switch Sync Language</translation>
    </message>
    <message>
        <source>싱크 키가 쓰는 언어를 다음 언어로 바꿉니다</source>
        <translation>Switches the language the sync keys write to the next one</translation>
    </message>
    <message>
        <source>줄 나누기</source>
        <translation>Break Line</translation>
    </message>
    <message>
        <source>자막을 어절 사이에서 두 줄로 나누거나, 나뉜 자막을 다시 한 줄로 잇습니다</source>
        <translation>Breaks the caption in two between words, or joins a broken caption back into one line</translation>
    </message>
    <message>
        <source>긴 줄 모두 나누기</source>
        <translation>Break All Long Lines</translation>
    </message>
    <message>
        <source>줄당 글자 수를 넘는 자막을 모두 어절 사이에서 나눕니다</source>
        <translation>Breaks every caption wider than the characters-per-line limit between words</translation>
    </message>
    <message>
        <source>장면 전환에 맞추기</source>
        <translation>Snap to Shot Changes</translation>
    </message>
    <message>
        <source>선택한 곳이나 파일 전체의 싱크를 동영상의 장면 전환에 맞춥니다</source>
        <translation>Moves the syncs of the selection, or of the whole file, to the video&apos;s shot changes</translation>
    </message>
</context>
<context>
    <name>DialogData</name>
    <message>
        <source>정수를 입력하십시오.</source>
        <translation>Please enter an integer.</translation>
    </message>
    <message>
        <source>0에서 255 사이의 정수를 입력하십시오.</source>
        <translation>Please enter an integer between 0 and 255.</translation>
    </message>
</context>
<context>
    <name>ExportWriter</name>
    <message>
        <source>ASS 자막 (*.ass)</source>
        <translation>ASS Subtitles (*.ass)</translation>
    </message>
    <message>
        <source>SubRip 자막 (*.srt)</source>
        <translation>SubRip Subtitles (*.srt)</translation>
    </message>
    <message>
        <source>WebVTT 자막 (*.vtt)</source>
        <translation>WebVTT Subtitles (*.vtt)</translation>
    </message>
</context>
<context>
    <name>FileIO</name>
    <message>
        <source>%1 파일을 찾을 수 없습니다.</source>
        <translation>%1 was not found.</translation>
    </message>
    <message>
        <source>%1에 접근할 수 없습니다.</source>
        <translation>Access to %1 was denied.</translation>
    </message>
    <message>
        <source>%1 파일을 다른 곳에서 쓰고 있어서 접근할 수 없습니다.</source>
        <translation>A sharing violation occurred while accessing %1.</translation>
    </message>
    <message>
        <source>문서를 열지 못했습니다.</source>
        <translation>Failed to open document.</translation>
    </message>
    <message>
        <source>문서를 저장하지 못했습니다.</source>
        <translation>Failed to save document.</translation>
    </message>
</context>
<context>
    <name>LineBreakCommands</name>
    <message>
        <source>%1행: %2</source>
        <translation>Line %1: %2</translation>
    </message>
    <message>
        <source>… 외 %1곳</source>
        <translation>… and %1 more</translation>
    </message>
    <message>
        <source>긴 줄 %1곳을 나눕니다.</source>
        <translation>%1 long lines will be broken.</translation>
    </message>
    <message>
        <source>나눌 긴 줄이 없습니다.</source>
        <translation>There are no long lines to break.</translation>
    </message>
</context>
<context>
    <name>MergeLanguage</name>
    <message>
        <source>클래스 이름은 영문자로 시작하고 영문자, 숫자, &apos;_&apos;, &apos;-&apos;만 쓸 수 있습니다: %1</source>
        <translation>A class name begins with a Latin letter and holds only Latin letters, digits, &apos;_&apos; and &apos;-&apos;: %1</translation>
    </message>
    <message>
        <source>언어는 en-US처럼 영문자, 숫자와 &apos;-&apos;로 씁니다: %1</source>
        <translation>A language is written in Latin letters, digits and &apos;-&apos;, like en-US: %1</translation>
    </message>
    <message>
        <source>이 문서에는 이미 %1 자막이 있습니다.</source>
        <translation>This document already has %1 captions.</translation>
    </message>
    <message>
        <source>합칠 자막이 없습니다.</source>
        <translation>There are no captions to merge.</translation>
    </message>
</context>
<context>
    <name>MpvMediaControl</name>
    <message>
        <source>libmpv를 불러올 수 없습니다</source>
        <translation>libmpv could not be loaded</translation>
    </message>
    <message>
        <source>재생 엔진을 만들 수 없습니다</source>
        <translation>the media engine could not be created</translation>
    </message>
    <message>
        <source>파일 이름이 없습니다</source>
        <translation>no file name</translation>
    </message>
    <message>
        <source>파일이 없습니다</source>
        <translation>file not found</translation>
    </message>
    <message>
        <source>폴더입니다</source>
        <translation>is a directory</translation>
    </message>
    <message>
        <source>제시간에 열리지 않았습니다</source>
        <translation>not loaded in time</translation>
    </message>
    <message>
        <source>동영상이나 음악 파일이 아닙니다</source>
        <translation>not a media file</translation>
    </message>
    <message>
        <source>열지 못했습니다</source>
        <translation>loading failed</translation>
    </message>
    <message>
        <source>알 수 없는 파일 형식입니다</source>
        <translation>unrecognized file format</translation>
    </message>
    <message>
        <source>재생할 소리나 영상이 없습니다</source>
        <translation>no audio or video data played</translation>
    </message>
    <message>
        <source>소리 출력을 시작하지 못했습니다</source>
        <translation>audio output initialization failed</translation>
    </message>
    <message>
        <source>영상 출력을 시작하지 못했습니다</source>
        <translation>video output initialization failed</translation>
    </message>
</context>
<context>
    <name>PlaybackCommands</name>
    <message>
        <source>동영상 파일(AVI, MPEG, MPG, MP4, MKV, WEBM, MOV, M4V, TS, WMV, FLV)|*.avi;*.mpg;*.mpeg;*.mp4;*.mkv;*.webm;*.mov;*.m4v;*.ts;*.wmv;*.flv|음악 파일(MP3, MP2, WAV, WMA, FLAC, OGG, OPUS, M4A, AAC)|*.mp3;*.mp2;*.wav;*.wma;*.flac;*.ogg;*.opus;*.m4a;*.aac|모든 파일(*.*)|*.*||</source>
        <translation>Video Files (AVI, MPEG, MPG, MP4, MKV, WEBM, MOV, M4V, TS, WMV, FLV)|*.avi;*.mpg;*.mpeg;*.mp4;*.mkv;*.webm;*.mov;*.m4v;*.ts;*.wmv;*.flv|Music Files (MP3, MP2, WAV, WMA, FLAC, OGG, OPUS, M4A, AAC)|*.mp3;*.mp2;*.wav;*.wma;*.flac;*.ogg;*.opus;*.m4a;*.aac|All Files (*.*)|*.*||</translation>
    </message>
    <message>
        <source>동영상 파일(AVI, MPEG, MPG, MP4, MKV, WEBM, MOV, M4V, TS, WMV, FLV)|*.avi;*.mpg;*.mpeg;*.mp4;*.mkv;*.webm;*.mov;*.m4v;*.ts;*.wmv;*.flv|음악 파일(WAV, ,WMA, MID, MP3, MP2, FLAC, OGG, OPUS, M4A, AAC)|*.wav;*.mid;*.mp3;*.mp2;*.wma;*.flac;*.ogg;*.opus;*.m4a;*.aac| 모든 파일 (*.*) |*.*||</source>
        <translation>Video Files (AVI, MPEG, MPG, MP4, MKV, WEBM, MOV, M4V, TS, WMV, FLV)|*.avi;*.mpg;*.mpeg;*.mp4;*.mkv;*.webm;*.mov;*.m4v;*.ts;*.wmv;*.flv|Music Files (WAV, WMA, MID, MP3, MP2, FLAC, OGG, OPUS, M4A, AAC)|*.wav;*.mid;*.mp3;*.mp2;*.wma;*.flac;*.ogg;*.opus;*.m4a;*.aac|All Files (*.*)|*.*||</translation>
    </message>
</context>
<context>
    <name>Resources</name>
    <message>
        <source>준비</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>제목 없음</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>Cuewright 파일 (*.smi)</source>
        <translation>Cuewright Files (*.smi)</translation>
    </message>
    <message>
        <source>모든 파일 (*.*)</source>
        <translation>All Files (*.*)</translation>
    </message>
    <message>
        <source>열기</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>다른 이름으로 저장</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>키키로씨 자막 보다 더 큰 자막이라니!!!</source>
        <translation>A subtitle even bigger than Kikiro&apos;s!!!</translation>
    </message>
    <message>
        <source>자막 파일(SMI) (*.smi)</source>
        <translation>Subtitle Files (SMI) (*.smi)</translation>
    </message>
    <message>
        <source>자막이 수정되었습니다. 저장하시겠습니까?</source>
        <translation>The subtitle has been changed. Do you want to save it?</translation>
    </message>
    <message>
        <source>예</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>아니오</source>
        <translation>No</translation>
    </message>
    <message>
        <source>취소</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>자동 저장된 자막이 있습니다. 불러올까요?</source>
        <translation>There is an autosaved subtitle. Open it?</translation>
    </message>
    <message>
        <source>저장 중에 끊긴 파일이 있습니다. 파일이 온전하지 않을 수 있습니다. 저장하려던 내용을 불러올까요?</source>
        <translation>A save was cut off, and the file may be incomplete. Open what was being saved?</translation>
    </message>
    <message>
        <source>복구용 사본을 %1에 쓸 수 없어서 %2을(를) 저장하지 않았습니다.</source>
        <translation>%2 was not saved: no recovery copy could be written in %1.</translation>
    </message>
    <message>
        <source>저장하려던 내용은 %1에 있습니다.</source>
        <translation>What was being saved is in %1.</translation>
    </message>
    <message>
        <source>Cuewright 정보</source>
        <translation>About Cuewright</translation>
    </message>
    <message>
        <source>바로가기</source>
        <translation>Visit</translation>
    </message>
    <message>
        <source>Cuewright
SAMI 자막 싱크 편집기

동영상을 보면서 F1 키로 자막의 싱크를 맞춥니다.

이 프로그램은 자유롭게 사용하고 배포할 수 있습니다. 프로그램을 사용하여 생긴 어떤 손해에 대해서도 만든 이는 책임지지 않습니다.

(c) Lantree</source>
        <translation>Cuewright
SAMI subtitle sync editor

Watch the video and press F1 to time each caption.

You may use and share this program freely. Its author accepts no liability for any damage that comes of using it.

(c) Lantree</translation>
    </message>
    <message>
        <source>%1번 줄: %2</source>
        <translation>Line %1: %2</translation>
    </message>
    <message>
        <source>싱크 블록 %1개를 시간 순서로 옮겼습니다.</source>
        <translation>Moved %1 sync blocks into time order.</translation>
    </message>
    <message>
        <source>싱크 블록이 이미 시간 순서대로입니다.</source>
        <translation>The sync blocks are already in time order.</translation>
    </message>
    <message>
        <source>지울 레이아웃 코드가 없습니다.</source>
        <translation>There is no layout code to remove.</translation>
    </message>
    <message>
        <source>다음 파일이 이미 있습니다. 바꾸시겠습니까?</source>
        <translation>These files already exist. Do you want to replace them?</translation>
    </message>
    <message>
        <source>내보낼 파일의 이름을 정하십시오.</source>
        <translation>Choose the name of the file to export.</translation>
    </message>
    <message>
        <source>내보냈습니다: %1</source>
        <translation>Exported: %1</translation>
    </message>
    <message>
        <source>저장할 인코딩:</source>
        <translation>Encoding to save in:</translation>
    </message>
    <message>
        <source>CP949로 나타낼 수 없는 글자 %1개는 &amp;#NNN; 꼴의 문자 참조로 저장됩니다. 이대로 저장할까요?</source>
        <translation>%1 characters that CP949 cannot hold will be saved as character references of the form &amp;#NNN;. Save anyway?</translation>
    </message>
</context>
<context>
    <name>ShortcutPage</name>
    <message>
        <source>사용자 단축키 설정이 잘못되었습니다</source>
        <translation>The user shortcut keys are not set correctly</translation>
    </message>
</context>
<context>
    <name>Spelling</name>
    <message>
        <source>사전에 없는 낱말: %1</source>
        <translation>Not in the dictionary: %1</translation>
    </message>
</context>
<context>
    <name>StartupOptions</name>
    <message>
        <source>Cuewright, SAMI 자막(.smi) 편집기.</source>
        <translation>Cuewright, an editor for SAMI subtitles (.smi).</translation>
    </message>
    <message>
        <source>파일</source>
        <translation>file</translation>
    </message>
    <message>
        <source>열 자막 파일. 아직 없는 파일이면 그 이름의 새 문서로 엽니다.</source>
        <translation>The subtitle to open; a file that does not exist yet opens as a new document under that name.</translation>
    </message>
    <message>
        <source>[파일]</source>
        <translation>[file]</translation>
    </message>
    <message>
        <source>파일은 하나만 열 수 있습니다</source>
        <translation>only one file can be opened</translation>
    </message>
</context>
<context>
    <name>SubtitleEdit</name>
    <message>
        <source>추천 단어 없음</source>
        <translation>No Suggestions</translation>
    </message>
    <message>
        <source>사전에 추가</source>
        <translation>Add to Dictionary</translation>
    </message>
</context>
<context>
    <name>SubtitleReader</name>
    <message>
        <source>Format 줄에 Start, End와 마지막 Text가 있어야 합니다.</source>
        <translation>The Format line must have Start, End and Text last.</translation>
    </message>
    <message>
        <source>Dialogue 줄의 칸이 Format 줄보다 적습니다.</source>
        <translation>The Dialogue line has fewer fields than the Format line.</translation>
    </message>
    <message>
        <source>시간을 읽을 수 없습니다: %1</source>
        <translation>Cannot read the time: %1</translation>
    </message>
    <message>
        <source>끝나는 시간이 시작하는 시간보다 앞섭니다.</source>
        <translation>The end time is before the start time.</translation>
    </message>
    <message>
        <source>ASS 파일에 [Events] 부분이 없습니다.</source>
        <translation>The ASS file has no [Events] section.</translation>
    </message>
    <message>
        <source>%1번째 줄: %2</source>
        <translation>Line %1: %2</translation>
    </message>
    <message>
        <source>시간 줄(00:00:01,000 --&gt; 00:00:02,000)이 있어야 합니다.</source>
        <translation>A time line (00:00:01,000 --&gt; 00:00:02,000) is needed here.</translation>
    </message>
    <message>
        <source>WebVTT 파일은 WEBVTT 줄로 시작해야 합니다.</source>
        <translation>A WebVTT file must begin with a WEBVTT line.</translation>
    </message>
    <message>
        <source>시간 줄(00:01.000 --&gt; 00:02.000)이 있어야 합니다.</source>
        <translation>A time line (00:01.000 --&gt; 00:02.000) is needed here.</translation>
    </message>
    <message>
        <source>읽을 자막이 없습니다.</source>
        <translation>There are no captions to read.</translation>
    </message>
</context>
<context>
    <name>SyncChecker</name>
    <message>
        <source>%1초</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>싱크 시간이 너무 큽니다 (%1)</source>
        <translation>The sync time is too large (%1)</translation>
    </message>
    <message>
        <source>싱크 시간이 정수가 아닙니다 (%1, %2으로 읽힘)</source>
        <translation>The sync time is not an integer (%1, read as %2)</translation>
    </message>
    <message>
        <source>싱크 시간이 음수입니다 (%1)</source>
        <translation>The sync time is negative (%1)</translation>
    </message>
    <message>
        <source>싱크 시간이 앞 싱크(%1)보다 이릅니다 (%2)</source>
        <translation>The sync time is earlier than the sync before it (%1) (%2)</translation>
    </message>
    <message>
        <source>같은 시간(%1)의 싱크가 %2번 줄에도 있습니다</source>
        <translation>A sync with the same time (%1) is also on line %2</translation>
    </message>
    <message>
        <source>한 줄이 %1자입니다 (최대 %2자)</source>
        <translation>A line is %1 characters long (at most %2)</translation>
    </message>
    <message>
        <source>마지막 자막 뒤에 빈 싱크가 없어 끝까지 표시됩니다</source>
        <translation>No blank sync follows the last caption, so it stays on screen to the end</translation>
    </message>
    <message>
        <source>자막이 %1 동안만 표시됩니다 (최소 %2)</source>
        <translation>The caption is shown for only %1 (at least %2)</translation>
    </message>
    <message>
        <source>빈 싱크 없이 %1 동안 표시됩니다 (최대 %2)</source>
        <translation>The caption is shown for %1 without a blank sync (at most %2)</translation>
    </message>
    <message>
        <source>읽기 속도가 초당 %1자입니다 (최대 %2자)</source>
        <translation>The reading speed is %1 characters a second (at most %2)</translation>
    </message>
    <message>
        <source>최소 표시 시간(ms)</source>
        <translation>Shortest time on screen (ms)</translation>
    </message>
    <message>
        <source>최대 표시 시간(ms)</source>
        <translation>Longest time on screen (ms)</translation>
    </message>
    <message>
        <source>줄당 글자 수</source>
        <translation>Characters per line</translation>
    </message>
    <message>
        <source>초당 글자 수</source>
        <translation>Characters per second</translation>
    </message>
    <message>
        <source>싱크 문제를 찾지 못했습니다.</source>
        <translation>No sync problems were found.</translation>
    </message>
    <message>
        <source>Start와 값 사이의 공백 때문에 일부 재생기는 이 싱크를 0ms로 읽습니다 (%1)</source>
        <translation>Some players read this sync as 0ms because of the blank between Start and its value (%1)</translation>
    </message>
    <message>
        <source>영어 줄당 글자 수</source>
        <translation>English characters per line</translation>
    </message>
    <message>
        <source>영어 초당 글자 수</source>
        <translation>English characters per second</translation>
    </message>
</context>
<context>
    <name>TagErrors</name>
    <message>
        <source>알 수 없는 엔티티입니다 (%1)</source>
        <translation>Unknown entity (%1)</translation>
    </message>
    <message>
        <source>세미콜론(;)으로 끝나지 않은 엔티티입니다 (%1)</source>
        <translation>Entity not ended by a semicolon (;) (%1)</translation>
    </message>
    <message>
        <source>&apos;&lt;&apos;가 &apos;&gt;&apos; 없이 끝납니다</source>
        <translation>&apos;&lt;&apos; ends without &apos;&gt;&apos;</translation>
    </message>
    <message>
        <source>&apos;--&gt;&apos;로 닫히지 않은 주석입니다</source>
        <translation>Comment not closed by &apos;--&gt;&apos;</translation>
    </message>
    <message>
        <source>주석 안의 SYNC 태그입니다: 일부 플레이어는 자막으로 보여 줍니다</source>
        <translation>SYNC tag inside a comment: some players show it as a caption</translation>
    </message>
    <message>
        <source>SYNC 태그에 읽을 수 있는 Start 값이 없습니다</source>
        <translation>The SYNC tag has no readable Start value</translation>
    </message>
    <message>
        <source>이 자막에 여는 FONT 태그가 없는 &lt;/FONT&gt;입니다</source>
        <translation>&lt;/FONT&gt; without an opening FONT tag in this caption</translation>
    </message>
    <message>
        <source>SYNC 밖에 있는 P 태그입니다</source>
        <translation>P tag outside a SYNC</translation>
    </message>
    <message>
        <source>이 자막 안에서 &lt;/FONT&gt;로 닫히지 않은 FONT 태그입니다</source>
        <translation>FONT tag not closed by &lt;/FONT&gt; within this caption</translation>
    </message>
    <message>
        <source>&lt;SAMI&gt; 앞에 다른 내용이 있습니다</source>
        <translation>There is other content before &lt;SAMI&gt;</translation>
    </message>
    <message>
        <source>헤더가 있지만 &lt;SAMI&gt; 태그가 없습니다</source>
        <translation>There is a header but no &lt;SAMI&gt; tag</translation>
    </message>
    <message>
        <source>헤더가 있지만 &lt;BODY&gt; 태그가 없습니다</source>
        <translation>There is a header but no &lt;BODY&gt; tag</translation>
    </message>
    <message>
        <source>헤더 스타일에 정의되지 않은 클래스입니다 (%1)</source>
        <translation>Class not defined in the header style (%1)</translation>
    </message>
    <message>
        <source>태그 오류를 찾지 못했습니다.</source>
        <translation>No tag errors were found.</translation>
    </message>
</context>
<context>
    <name>TimingCommands</name>
    <message>
        <source>열린 동영상의 장면 전환을 아직 모릅니다.</source>
        <translation>The shot changes of the open video are not known yet.</translation>
    </message>
    <message>
        <source>장면 전환에 맞출 싱크가 없습니다.</source>
        <translation>No sync needs moving to a shot change.</translation>
    </message>
    <message>
        <source>싱크 %1개를 장면 전환에 맞춥니다.</source>
        <translation>%1 syncs move to the shot changes.</translation>
    </message>
    <message>
        <source>%1행: %2 → %3</source>
        <translation>Line %1: %2 → %3</translation>
    </message>
    <message>
        <source>장면 전환을 몇 프레임 넘겨 보이는 자막 %1개는 그대로 둡니다.</source>
        <translation>%1 captions that stay a few frames past a shot change are left as they are.</translation>
    </message>
</context>
<context>
    <name>WaveformLane</name>
    <message>
        <source>파형을 읽을 수 없습니다</source>
        <translation>The waveform cannot be read</translation>
    </message>
</context>
<context>
    <name>cw::BatchCorrectionDialog</name>
    <message>
        <source>싱크 일괄 수정</source>
        <translation>Batch Sync Correction</translation>
    </message>
    <message>
        <source>수정범위</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>전체 수정</source>
        <translation>All syncs</translation>
    </message>
    <message>
        <source>선택 수정</source>
        <translation>Syncs in range</translation>
    </message>
    <message>
        <source>ms 부터</source>
        <translation>ms from</translation>
    </message>
    <message>
        <source>ms 까지</source>
        <translation>ms to</translation>
    </message>
    <message>
        <source>ms 만큼 수정합니다.</source>
        <translation>ms is the shift.</translation>
    </message>
    <message>
        <source>실행</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>취소</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>수정 방법</source>
        <translation>How</translation>
    </message>
    <message>
        <source>일정하게 옮기기</source>
        <translation>Shift by an amount</translation>
    </message>
    <message>
        <source>두 점 맞추기</source>
        <translation>Fit two points</translation>
    </message>
    <message>
        <source>프레임 속도 바꾸기</source>
        <translation>Change frame rate</translation>
    </message>
    <message>
        <source>싱크</source>
        <translation>Sync</translation>
    </message>
    <message>
        <source>ms 를</source>
        <translation>ms to</translation>
    </message>
    <message>
        <source>ms 로</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>fps 에서</source>
        <translation>fps to</translation>
    </message>
    <message>
        <source>fps 로</source>
        <translation>fps</translation>
    </message>
    <message>
        <source>미리 보기</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>프레임 속도는 0보다 크고 1000 이하인 수로 입력하세요.</source>
        <translation>Enter a frame rate above 0 and up to 1000.</translation>
    </message>
    <message>
        <source>두 싱크는 서로 다른 시간이어야 합니다.</source>
        <translation>The two syncs must be at different times.</translation>
    </message>
    <message>
        <source>열린 문서가 없습니다.</source>
        <translation>No document is open.</translation>
    </message>
    <message>
        <source>입력한 값을 읽을 수 없어 미리 볼 수 없습니다.</source>
        <translation>The entries cannot be read: nothing to preview.</translation>
    </message>
    <message>
        <source>범위 안의 싱크 %1개 중 바뀌는 싱크가 없습니다.</source>
        <translation>None of the %1 syncs in range changes.</translation>
    </message>
    <message>
        <source>범위 안의 싱크 %1개 중 %2개가 바뀝니다. 가장 큰 변화 %3 ms, 중간값 %4 ms</source>
        <translation>%2 of the %1 syncs in range change. Largest change %3 ms, median %4 ms</translation>
    </message>
    <message>
        <source>자동 맞추기</source>
        <translation>Align automatically</translation>
    </message>
    <message>
        <source>열린 동영상의 소리에</source>
        <translation>to the open video&apos;s sound</translation>
    </message>
    <message>
        <source>동영상의 소리를 아직 읽지 못했습니다.</source>
        <translation>The video&apos;s sound has not been read yet.</translation>
    </message>
</context>
<context>
    <name>cw::CaptionLanguageDialog</name>
    <message>
        <source>다른 언어 자막 합치기</source>
        <translation>Merge Another Language</translation>
    </message>
    <message>
        <source>자막 언어</source>
        <translation>Caption Language</translation>
    </message>
    <message>
        <source>파일</source>
        <translation>File</translation>
    </message>
    <message>
        <source>클래스 이름</source>
        <translation>Class name</translation>
    </message>
    <message>
        <source>언어</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>이만큼 가까운 싱크에서 시작하는 자막은 그 싱크에 함께 씁니다.</source>
        <translation>A caption starting this close to a sync is written in that sync.</translation>
    </message>
    <message>
        <source>같은 싱크로 볼 차이</source>
        <translation>Same-sync tolerance</translation>
    </message>
    <message>
        <source>클래스 이름은 ENCC처럼 영문자로 시작하고 영문자, 숫자, &apos;_&apos;, &apos;-&apos;만 씁니다.</source>
        <translation>A class name, like ENCC, begins with a Latin letter and holds only Latin letters, digits, &apos;_&apos; and &apos;-&apos;.</translation>
    </message>
</context>
<context>
    <name>cw::CaptionRowsModel</name>
    <message>
        <source>앞 싱크에서 이어지는 자막</source>
        <translation>Caption going on from an earlier sync</translation>
    </message>
    <message>
        <source>시간</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>길이</source>
        <translation>Duration</translation>
    </message>
</context>
<context>
    <name>cw::ExportDialog</name>
    <message>
        <source>내보낼 파일</source>
        <translation>File to Export</translation>
    </message>
    <message>
        <source>다른 형식으로 내보내기</source>
        <translation>Export to Another Format</translation>
    </message>
    <message>
        <source>형식</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>찾아보기...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>저장할 파일</source>
        <translation>File to save</translation>
    </message>
    <message>
        <source>만들 파일 (언어마다 하나, UTF-8)</source>
        <translation>Files to make (one per language, UTF-8)</translation>
    </message>
    <message>
        <source>내보내기</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>취소</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>색은 ASS에만 그대로 남고 SRT에는 없습니다. WebVTT의 색 이름(&lt;c.yellow&gt; 등)은
Chromium과 FFmpeg에서 흰색이 됩니다.</source>
        <translation>Colours stay as they are in ASS only; SRT has none. WebVTT colour names (&lt;c.yellow&gt; and so on)
turn white in Chromium and FFmpeg.</translation>
    </message>
</context>
<context>
    <name>cw::FontTagDialog</name>
    <message>
        <source>폰트 태그 설정</source>
        <translation>Font Tag Settings</translation>
    </message>
    <message>
        <source>굵게</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>기울임 체</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>자막 글꼴</source>
        <translation>Subtitle font</translation>
    </message>
    <message>
        <source>글꼴 크기</source>
        <translation>Font size</translation>
    </message>
    <message>
        <source>자막 색</source>
        <translation>Subtitle colour</translation>
    </message>
    <message>
        <source>확인</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>취소</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>cw::GeneralSettingsPage</name>
    <message>
        <source>글꼴</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>크기</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>글자 색(RGB)</source>
        <translation>Text colour (RGB)</translation>
    </message>
    <message>
        <source>배경 색(RGB)</source>
        <translation>Background colour (RGB)</translation>
    </message>
    <message>
        <source>싱크 보정치</source>
        <translation>Sync correction</translation>
    </message>
    <message>
        <source>싱크 키를 누르고 있다 떼면 그때 공백 싱크 넣기</source>
        <translation>Holding the sync key inserts a blank sync when it is let go</translation>
    </message>
    <message>
        <source>싱크를 가까운 키프레임에 맞추기</source>
        <translation>Snap syncs to a nearby keyframe</translation>
    </message>
    <message>
        <source>RGB 는 0 ~ 255 범위 입니다.</source>
        <translation>RGB values range from 0 to 255.</translation>
    </message>
    <message>
        <source>시작</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>끝</source>
        <translation>End</translation>
    </message>
    <message>
        <source>전환 앞</source>
        <translation>Before a cut</translation>
    </message>
    <message>
        <source>넘김</source>
        <translation>Past a cut</translation>
    </message>
    <message>
        <source>장면 전환 규칙(프레임)</source>
        <translation>Shot-change rules (frames)</translation>
    </message>
</context>
<context>
    <name>cw::LayoutCodeDialog</name>
    <message>
        <source>레이아웃 코드 설정</source>
        <translation>Layout Code Settings</translation>
    </message>
    <message>
        <source>자막 타이틀</source>
        <translation>Subtitle title</translation>
    </message>
    <message>
        <source>자막 글꼴</source>
        <translation>Subtitle font</translation>
    </message>
    <message>
        <source>글꼴 크기</source>
        <translation>Font size</translation>
    </message>
    <message>
        <source>자막 색</source>
        <translation>Subtitle colour</translation>
    </message>
    <message>
        <source>스타일</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>확인</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>취소</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>cw::LayoutCodeViewer</name>
    <message>
        <source>레이아웃 코드 보기</source>
        <translation>View Layout Code</translation>
    </message>
    <message>
        <source>닫기</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>머리 (맨 앞부터 &lt;BODY&gt;까지)</source>
        <translation>Header (from the start to &lt;BODY&gt;)</translation>
    </message>
    <message>
        <source>꼬리 (맨 끝)</source>
        <translation>Footer (at the very end)</translation>
    </message>
</context>
<context>
    <name>cw::ReservedSentencesPage</name>
    <message>
        <source>예약 문장 %1</source>
        <translation>Sentence %1</translation>
    </message>
    <message>
        <source>Ctrl 키와 조합해서 쓰세요!</source>
        <translation>Use them with the Ctrl key!</translation>
    </message>
</context>
<context>
    <name>cw::RubyReadingDialog</name>
    <message>
        <source>루비태그 삽입</source>
        <translation>Insert Ruby Tag</translation>
    </message>
    <message>
        <source>읽는 법</source>
        <translation>Reading</translation>
    </message>
    <message>
        <source>확인</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>취소</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>cw::SettingsDialog</name>
    <message>
        <source>환경설정</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>기본 설정</source>
        <translation>General</translation>
    </message>
    <message>
        <source>예약 문장</source>
        <translation>Reserved Sentences</translation>
    </message>
    <message>
        <source>사용자 키</source>
        <translation>User Keys</translation>
    </message>
    <message>
        <source>확인</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>취소</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>cw::ShortcutKeysPage</name>
    <message>
        <source>(Ctrl 키)</source>
        <translation>(Ctrl Key)</translation>
    </message>
    <message>
        <source>(기능 키)</source>
        <translation>(Func Key)</translation>
    </message>
</context>
<context>
    <name>cw::SyncCheckerWindow</name>
    <message>
        <source>자막이 바뀌었습니다. 다시 검사하면 목록이 새로워집니다.</source>
        <translation>The subtitle has changed. Check again to bring the list up to date.</translation>
    </message>
    <message>
        <source>고른 문제는 이제 없습니다. 목록을 새로 만들었습니다.</source>
        <translation>The problem chosen is gone. The list has been made afresh.</translation>
    </message>
    <message>
        <source>싱크 문제 %1개</source>
        <translation>%1 sync problems</translation>
    </message>
    <message>
        <source>싱크 체커</source>
        <translation>Sync Checker</translation>
    </message>
    <message>
        <source>줄</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>내용</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>다시 검사</source>
        <translation>Check Again</translation>
    </message>
    <message>
        <source>닫기</source>
        <translation>Close</translation>
    </message>
</context>
</TS>
