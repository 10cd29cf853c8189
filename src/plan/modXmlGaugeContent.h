#pragma once

#include <QByteArray>

// Whether an XML file is a gauge, judged by the start of its content: its
// root element is a "SimBase.Document" with a "SimGauge.Gauge" among its
// children, or a "Gauge" of the older format. Only the markup is walked
// (declaration, comments, processing instructions, a document type whose
// internal subset is passed over unread, start and end tags); nothing is
// expanded, nothing is fetched, and the walk never goes past the bytes given.

// How much of a file the judgement reads.
constexpr qint64 XmlGaugeContent_BytesRead = 16 * 1024;

enum class XmlGaugeContent {
    Unknown, // empty, binary, cut off before the answer, or not XML
    Gauge,
    NotGauge, // a well-begun XML document of another kind
};

// The judgement of a file's first bytes (UTF-8 with or without its mark, an
// 8-bit code page, or UTF-16 with its mark or a "<" after any white space).
XmlGaugeContent XmlGaugeContent_Judge(const QByteArray &start);
