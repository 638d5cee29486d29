#pragma once

#include "foundation/date_time.h"
#include "foundation/ole_variant.h"
#include "server_api/codec/json_writer.h"
#include "server_api/codec/wire_json_parser.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>
#include <QString>
#include <QStringView>

namespace cardo {

// The JSON forms in which server calls carry variants, both ways. Client and server share these
// functions, so member names, tags and their order are the protocol.
//
// Encoders write one complete JSON value into the writer (placed, for instance, by
// RestRequest::addMember). A value that has no form raises a ConversionError (or the
// VariantArrayError of a malformed parameter array) naming its type, and then nothing has been
// written. Texts of numbers always use "." and dates the ISO 8601 text below, whatever the
// format settings, so that both ends read what the other wrote.
//
// Decoders read a parsed QJsonValue. Anything that is not the form asked for (a wrong kind, a
// missing member, an unknown tag, a number out of range, a bad date or Base64 text) raises a
// ServerError (BadReply) whose message names the place in the value and what was wrong; no
// partial result is returned.

// JSON text parsed as QJsonDocument::fromJson does. Qt's parser takes a slow path for every
// string that holds an escape, and the wire escapes each "/", one in 64 characters of a Base64
// packet: the "\/" pairs are turned back into "/" (the same JSON) before parsing. An error
// offset counts the characters of the text so changed.
QJsonDocument parseWireJson(const QByteArray &text, QJsonParseError *error = nullptr);
// The same, its long Base64 texts kept out of the document (see LongTexts in wire_json_parser.h):
// the decoders below read them from the parsed bytes while longTexts, or a copy of it, lives.
QJsonDocument parseWireJson(const QByteArray &text, QJsonParseError *error, LongTextsHandle *longTexts);

// ---- Date text ----
// "yyyy-mm-ddThh:nn:ss.zzzZ", the value taken as UTC; the zero date is the empty text.
QString dateToJson(DateTime value);
// The empty text gives the zero date; otherwise ISO 8601 "yyyy-mm-dd", optionally followed by
// "Thh:nn", ":ss", a fraction (read to the millisecond) and "Z" or an offset, which is applied to
// give UTC. A text without a designator is taken as UTC.
DateTime jsonToDate(QStringView text);

// ---- Byte-array form: data packets, deltas, reconcile packets, blobs ----
// Empty: [] ; Null: ["NULL"] ; bytes: [Base64 text]. Bytes whose Base64 text is "NULL" are
// written ["NULL",""], so that they cannot be taken for Null; readers that look only at the
// first text still get the bytes.
void oleVariantStreamToJson(JsonWriter &out, const OleVariant &value);
// [] gives Empty, an array of exactly the one text "NULL" gives Null, any other array the bytes of
// its first text (further elements are ignored); the array has bounds 0 to size - 1.
OleVariant jsonToOleVariantStream(const QJsonValue &json);
// The single-text variant: Empty gives the empty text, Null "NULL", bytes their Base64 text.
// The text alone cannot tell Null from bytes whose Base64 text is "NULL": the variant object
// tells them apart by its "tipo".
QByteArray oleVariantToStringStream(const OleVariant &value);
OleVariant stringStreamToOleVariant(QStringView text);

// ---- Variant object: {"Content": ..., "tipo": ...} ----
// Empty "varEmpty", Null "varNull", 32-bit integer "varInteger" (its digits as a text), text
// "varOleStr", one-dimensional array of variants "VarArray" (or "VarArrayC" when an element is an
// array), two-dimensional array of variants "VelaParams" (a parameter list's array), byte array
// "VarStream" (its Base64 text with modoSingleJson, the byte-array form otherwise). The other plain
// values go as the text of their array element form ("." in numbers, dates in ISO 8601, "True" or
// "False") under "var" and their type's name: "varSmallint", "varShortInt", "varByte", "varWord",
// "varLongWord", "varInt64", "varSingle", "varDouble", "varCurrency", "varDate", "varBoolean".
// Every other type (an array of typed elements, a number that is not finite) raises a
// ConversionError naming it.
void oleVariantToJson(JsonWriter &out, const OleVariant &value, bool modoSingleJson = false);
// The "tipo" decides. "VarStream" content is always bytes, told apart from Null by its tag; its
// shape (a text or the byte-array form) says which mode wrote it.
OleVariant jsonToOleVariant(const QJsonValue &json);

// ---- Variant-array form, one-dimensional arrays ----
// Empty: [] ; Null: ["NULL"] ; otherwise {"Valor": text, "Tipo": type name} per element from the
// low bound to the high bound, then the low bound as a number. An element that is an array raises
// a ConversionError (such arrays take the nested form).
void varArrayToJson(JsonWriter &out, const OleVariant &value);
// Each element comes back as the type its "Tipo" names, Null and Empty included. elementType is
// the element type of the array created: with variant elements each keeps its type; with typed
// elements each is converted, and a Null or Empty element leaves the type's zero (0, "").
OleVariant jsonToVarArray(const QJsonValue &json, VarType elementType = varVariant);

// ---- Nested variant-array form, arrays whose elements may be arrays ----
// Empty: [] ; otherwise as the variant-array form, an array element having its own nested form as
// "Valor" and "Array <element type>" as "Tipo", a Null element "NULL" as "Valor".
void varArrayToJsonC(JsonWriter &out, const OleVariant &value);
// [] gives Empty; otherwise as jsonToVarArray, an "Array <type>" element read back as an array of
// that element type.
OleVariant jsonToVarArrayC(const QJsonValue &json, VarType elementType = varVariant);

// ---- Parameter-list form, the array of a VelaParams (VelaParams::varValues) ----
// {"0": {"key": name, "tipoDato": tag, "valor": value}, "1": ...} in list order. Tags by field
// type: "string" (text, wide text), "int" (small integer, integer, word), "boolean", "float",
// "date", "datetime", "blob" (each byte one character), "memo"; a variant parameter holding Null
// "variantNull", a one-dimensional array "variantArray" (nested form), bytes "variantByte"
// (byte-array form), and any other value "variant" with the element object {"Valor", "Tipo"}.
// Parameters of the remaining field types go out as variant parameters.
void velaParamsToJson(JsonWriter &out, const OleVariant &values);
// The list's two-dimensional array; every entry must be present and carry a known tag.
OleVariant jsonToVelaParams(const QJsonValue &json);

// ---- Matrix form, two-dimensional arrays of values ----
// One array per row (first index) of the texts of its cells (second index); bounds are not written.
void varMatrixToJson(JsonWriter &out, const OleVariant &value);
// At least one row; columns as many as the first row has (a shorter row is an error, further cells
// are ignored); bounds from 0; each text converted to elementType.
OleVariant jsonToVarMatrix(const QJsonValue &json, VarType elementType = varVariant);

} // namespace cardo
