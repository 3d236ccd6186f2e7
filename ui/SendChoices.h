#pragma once
// How the send box's text becomes the bytes that Send sends: read as text,
// as text with backslash escapes, or as hex digits; and what each line break
// of the text becomes. The defaults are the plain behaviour: the text's bytes
// with its line breaks as CR LF. The choices last as long as the window.

enum class SendAs {
    Text,    // the text's bytes as they are
    Escapes, // \r \n \t \0 \\ and \xHH stand for their bytes
    Hex,     // pairs of hex digits
};

enum class LineBreak {
    CrLf, // as the box holds its breaks: CR LF
    Lf,
    Cr,
    None,
};

struct CSendChoices {
    SendAs m_sendAs = SendAs::Text;
    LineBreak m_lineBreak = LineBreak::CrLf;

    bool IsDefault() const { return m_sendAs == SendAs::Text && m_lineBreak == LineBreak::CrLf; }
};
