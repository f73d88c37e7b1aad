/*
 * Checks which words of a caption text are read for spelling, how the user's own words are stored,
 * and what the installed dictionaries make of real lines. SpellWords picks the words and gives
 * each a byte range, its UTF-8 form and the language of its class, which comes from
 * DocumentClasses. SpellChecker judges those words, and CheckSpelling turns the wrong ones into
 * findings. The dictionary tests share one checker, so a word added in one of them stays for the
 * tests that run after it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/Codec.h"
#include "sami/Spelling.h"
#include "tests/common/TempDir.h"

namespace cw {
namespace {

const std::string kHeader =
    "<SAMI>\r\n<HEAD>\r\n<TITLE>됬어</TITLE>\r\n<STYLE TYPE=\"text/css\">\r\n<!--\r\n"
    ".KRCC { Name:Korean; lang:ko-KR; }\r\n.ENCC { Name:English; lang:en-US; }\r\n-->\r\n</STYLE>\r\n</HEAD>\r\n"
    "<BODY>\r\n";

std::vector<std::string> Words(const std::string& text, TextEncoding encoding = TextEncoding::Utf8) {
    std::vector<std::string> words;
    for (const SpellWord& w : SpellWords(text, encoding, DocumentClasses(text, encoding))) {
        // The byte range refers to the text in its own encoding, so CP949 bytes are converted
        // before they are compared with the word's UTF-8.
        std::string bytes = text.substr(w.begin, w.end - w.begin);
        if (encoding == TextEncoding::Cp949) bytes = Cp949ToUtf8(bytes);
        EXPECT_EQ(bytes, w.utf8) << "the word's bytes";
        words.push_back((w.language == SpellLanguage::English ? "en:" : "ko:") + w.utf8);
    }
    return words;
}

TEST(SpellWords, OnlyWhatCaptionsShowIsRead) {
    // Left out are attribute values, the comment, entity names, words mixed with Latin letters or
    // digits (SNS에서, 3일, MP3), bare jamo, Hanja and what follows the closing tags. Entities also
    // part words: 역활 comes out without the &amp; before it, and cat without its quotes.
    const std::string text = kHeader +
                             "<SYNC Start=1000><P Class=KRCC><FONT color=\"red\" face=\"굴림\">됬어</FONT> "
                             "&nbsp;몇일<!-- 희안한 -->&amp;역활<br>SNS에서 3일 ㅋㅋ 漢字 오랫만\r\n"
                             "<SYNC Start=2000><P Class=ENCC>Don't teh &quot;cat&quot; MP3\r\n"
                             "</BODY>\r\n</SAMI>\r\n바깥\r\n";
    EXPECT_EQ(Words(text),
              (std::vector<std::string>{"ko:됬어", "ko:몇일", "ko:역활", "ko:오랫만", "en:Don't", "en:teh", "en:cat"}));
}

TEST(SpellWords, ARangeReadsItsOwnWordsInTheirClassAndCp949KeepsItsBytes) {
    const std::string utf8 =
        kHeader + "<SYNC Start=1000><P Class=ENCC>\r\nhello world\r\n<P Class=KRCC>\r\n안녕 세상\r\n";
    const std::string text = Utf8ToCp949(utf8);
    EXPECT_EQ(Words(text, TextEncoding::Cp949),
              (std::vector<std::string>{"en:hello", "en:world", "ko:안녕", "ko:세상"}));
    const std::size_t line = text.find("hello");
    const std::vector<DocumentClass> classes = DocumentClasses(text, TextEncoding::Cp949);
    // The range ends inside "world", and a word cut by the edge is dropped rather than read as
    // "wo". The range also begins after its P tag, so the language has to come from the text
    // before it.
    const auto words = SpellWords(text, TextEncoding::Cp949, classes, line, line + 8);  // "hello wo"
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].utf8, "hello");
    EXPECT_EQ(words[0].language, SpellLanguage::English);
    const std::size_t korean = text.find(Utf8ToCp949("세상"));
    const auto second = SpellWords(text, TextEncoding::Cp949, classes, korean, text.size());
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].language, SpellLanguage::Korean);
    // A range in the header reads nothing.
    EXPECT_TRUE(SpellWords(text, TextEncoding::Cp949, classes, 0, text.find("<SYNC")).empty());
}

TEST(UserWordList, WordsAreKeptAcrossRuns) {
    test::TempDir dir;
    const std::string path = dir / "words";
    UserWordList list;
    // Nothing has been written to this path yet; reading it leaves the list empty.
    list.Read(path);
    EXPECT_FALSE(list.Contains("큐라이트"));
    ASSERT_TRUE(list.Add(path, "큐라이트"));
    ASSERT_TRUE(list.Add(path, "랜트리"));
    // A second list that knows just the path shows that both words reached the disk, not merely
    // the first list's memory.
    UserWordList again;
    again.Read(path);
    EXPECT_TRUE(again.Contains("큐라이트"));
    EXPECT_TRUE(again.Contains("랜트리"));
    // A word containing a line break is refused.
    EXPECT_FALSE(again.Add(path, "두\n줄"));
}

// Against Debian's dictionaries as installed.
class Dictionaries : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so that both dictionaries are loaded a single
    // time. The checker belongs to the suite and is deleted in TearDownTestSuite.
    static void SetUpTestSuite() {
        checker_ = new SpellChecker;
        for (SpellLanguage language : {SpellLanguage::Korean, SpellLanguage::English})
            checker_->SetDictionary(language, LoadSystemDictionary(language));
    }
    static void TearDownTestSuite() {
        delete checker_;
        checker_ = nullptr;
    }
    // Skips each test, rather than failing it, on a machine that lacks either dictionary.
    void SetUp() override {
        if (!checker_->HasDictionary(SpellLanguage::Korean) || !checker_->HasDictionary(SpellLanguage::English))
            GTEST_SKIP() << "hunspell-ko or hunspell-en-us is not installed";
    }
    static SpellChecker* checker_;
};
SpellChecker* Dictionaries::checker_ = nullptr;

std::string Caption(const std::string& line, const std::string& cls = "KRCC") {
    return kHeader + "<SYNC Start=1000><P Class=" + cls + ">" + line + "\r\n</BODY>\r\n</SAMI>\r\n";
}

TEST_F(Dictionaries, CommonSubtitleMisspellingsAreFlaggedWithTheirCorrection) {
    // The right word, or "" where this dictionary accepts the misspelling or
    // does not put the right word first.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"됬어", "됐어"},     {"몇일", "며칠"},
        {"안되요", "안돼요"}, {"역활", "역할"},
        {"희안한", "희한한"}, {"어의없다", "어이없다"},
        {"금새", "금세"},     {"왠만하면", "웬만하면"},
        {"설겆이", "설거지"}, {"일일히", "일일이"},
        {"뵈요", "봬요"},     {"웬지", "왠지"},
        {"오랫만", ""},       {"깨끗히", ""},
        {"궂이", ""},         {"가르키다", ""},
        {"할께", ""},         {"되요", ""},
    };
    int flagged = 0;
    for (const auto& [wrong, right] : cases) {
        // The misspelling also stands in the color attribute. Exactly one word may come back, so
        // reading the attribute too would fail the size check below.
        const std::string text = Caption("<FONT color=\"" + wrong + "\">" + wrong + "</FONT>&nbsp;");
        const auto words = checker_->Misspelled(text, TextEncoding::Utf8, DocumentClasses(text, TextEncoding::Utf8));
        // A misspelling the dictionary accepts is passed over here and shows up in the count at
        // the end.
        if (words.empty()) continue;
        ++flagged;
        ASSERT_EQ(words.size(), 1u) << wrong;
        EXPECT_EQ(text.substr(words[0].begin, words[0].end - words[0].begin), wrong);
        if (!right.empty()) {
            const auto suggestions = checker_->Suggest(words[0]);
            ASSERT_FALSE(suggestions.empty()) << wrong;
            EXPECT_EQ(suggestions.front(), right) << wrong;
        }
    }
    // Of the 18 pairs, two may be accepted by the dictionary before this fails.
    EXPECT_GE(flagged, 16) << "of " << cases.size();
}

TEST_F(Dictionaries, CorrectLinesAreLeftAloneInEitherLanguage) {
    const std::vector<std::string> korean = {
        "정말 고마워요",
        "오늘은 비가 와서 집에 있을 거예요",
        "그 사람이 누구인지 모르겠어",
        "선생님께서 말씀하셨습니다",
        "우리 함께 가자",
        "내일 아침에 만나요",
        "괜찮아, 걱정하지 마",
        "무슨 일이 있었던 거야?",
        "이제 그만해, 제발",
        "어디 가는 거야?",
        "밥 먹었어?",
        "사랑해 미안해",
        "왜 그랬어?",
        "그래서 그런데 있잖아",
        "거기 아무도 없어요",
        "오랜만이야, 며칠 만에 됐어",
    };
    // Counted over all lines together: the dictionary may wrongly flag one word in the whole set,
    // not one in each line.
    int falseFlags = 0;
    for (const std::string& line : korean) {
        const std::string text = Caption(line);
        falseFlags += static_cast<int>(
            checker_->Misspelled(text, TextEncoding::Utf8, DocumentClasses(text, TextEncoding::Utf8)).size());
    }
    EXPECT_LE(falseFlags, 1);
    const std::string english = Caption("I don't know what you're talking about, Tom.", "ENCC");
    EXPECT_TRUE(
        checker_->Misspelled(english, TextEncoding::Utf8, DocumentClasses(english, TextEncoding::Utf8)).empty());
    // Both "dont" without its apostrophe and "knwo" are flagged; "I" is not.
    const std::string typo = Caption("I dont knwo", "ENCC");
    EXPECT_EQ(checker_->Misspelled(typo, TextEncoding::Utf8, DocumentClasses(typo, TextEncoding::Utf8)).size(), 2u);
}

TEST_F(Dictionaries, TheUsersWordsAreRightAndFindingsNameTheWord) {
    const std::string text = Caption("큐라이트로 됬어");
    EXPECT_EQ(CheckSpelling(text, TextEncoding::Utf8, *checker_).size(), 2u);
    test::TempDir dir;
    // The word stays in the shared checker after the temporary folder is gone. This does no harm
    // as long as no other test of the suite relies on it being unknown.
    ASSERT_TRUE(checker_->UserWords().Add(dir / "words", "큐라이트로"));
    // The first check has already judged this word, so the verdicts are dropped after the word is
    // added and before the text is checked again.
    checker_->ForgetVerdicts();
    const std::vector<Finding> findings = CheckSpelling(text, TextEncoding::Utf8, *checker_);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].kind, kFindingSpelling);
    EXPECT_NE(findings[0].text.find("됬어"), std::string::npos);
    EXPECT_EQ(findings[0].line, 12);
}

}  // namespace
}  // namespace cw
