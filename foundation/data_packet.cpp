/*
 * Turns column stores and their field lists into CBOR packets and back. DataPacket::encode,
 * encodeReconcile and DataPacketStream all write through PacketWriterImpl; both decode calls run
 * PacketDecoderImpl, which walks the same layout in order: signature, version, kind, row count,
 * fields with totals, key, rows and perhaps the server's values. The totals per column tie the two
 * sides together: the writers of data rows count while they write, and the reader bounds its work
 * by those numbers and compares them at the end. A DataSet cell is itself a packet, so encoding
 * and decoding both recurse. Damage raises DataSetError with a byte position.
 */
#include "foundation/data_packet.h"

#include "foundation/data_set_error.h"
#include "foundation/date_time.h"
#include "foundation/field_name_key.h"

#include <QHash>
#include <QtEndian>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace cardo {

namespace {

constexpr char kPacketSignature[] = "CardoDP";
constexpr quint64 kPacketVersion = 1;
// Measured in bytes of UTF-8, not in characters. It bounds field names and also the signature,
// which readShortText reads before anything else is known about the bytes.
constexpr qsizetype kPacketMaxNameBytes = 1024;
constexpr qsizetype kPacketMaxMessageBytes = 1 << 20;
// 2^30 still fits an int, so the narrowing of a field's size after the check against this limit
// loses nothing.
constexpr quint64 kPacketMaxFieldSize = quint64(1) << 30;
// The flags are bits of one number, so 3 is the highest combination a packet may carry. The
// decoder refuses anything above it; a new flag needs that comparison widened as well as a new
// constant.
constexpr quint64 kPacketFlagRequired = 1;
constexpr quint64 kPacketFlagReadOnly = 2;
// The outermost packet has depth 0 and each packet within a cell adds one, so depth 16 is still
// read and 17 is refused. Nested field descriptions count against the same limit, starting at one
// more than the depth of the packet that holds them.
constexpr int kPacketMaxDepth = 16;

// The names of the fields that packets bring, each made once per thread from its bytes: the same
// tables travel again and again, and each of their fields made a text of its name, its folded key
// and an entry in a table of the packet's names to find it repeated. A name's text is shared by
// the packets that bring it. Names folding to the same key share one mark, which a list of fields
// sets to its own number: a name whose mark already holds it is repeated in the list.
class NombresCampos
{
public:
    struct Nombre
    {
        // The spelling as it came in the packet, not the folded key: two spellings with one key
        // have separate entries here but point to the same marca.
        QString texto;
        quint64 *marca;
    };

    static NombresCampos &delHilo()
    {
        // One instance per thread lets the marks be written without a lock. A reference to it must
        // not be handed to another thread.
        thread_local NombresCampos nombres;
        return nombres;
    }

    // A packet's decoding starts: past the bound, the names of earlier packets are let go.
    void empiezaPaquete()
    {
        // The bound is looked at only when a packet's field list begins, because a ListaNombres
        // keeps pointers to marks and clearing in the middle of a list would leave them dangling.
        // One packet may therefore push the table past the bound. Nested packets come here too,
        // but by then the outer packet has finished its field list and its ListaNombres is gone.
        if (m_porBytes.size() > kMaxNombres) {
            m_porBytes.clear();
            m_porClave.clear();
            m_nombres.clear();
            m_marcas.clear();
        }
    }

    // A new number for a list of fields, never held by a mark before.
    quint64 nuevaLista() { return ++m_listas; }

    // The name of the bytes, which are well-formed UTF-8 and not empty.
    const Nombre &nombre(std::string_view bytes)
    {
        // The lookup key borrows the packet's bytes without copying them, which is enough while
        // the lookup lasts. The insertion below has to make a copy of its own, since the entry
        // outlives the packet.
        const QByteArray llave = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
        const auto hallado = m_porBytes.constFind(llave);
        if (hallado != m_porBytes.cend()) {
            return *hallado.value();
        }
        QString texto = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
        QString clave = foldedFieldName(texto);
        // The reference is into the hash, so filling it in also fills the entry. A key seen for
        // the first time yields a null pointer and gets a mark that starts at 0; a second spelling
        // of a known key finds the existing mark.
        quint64 *&marca = m_porClave[clave];
        if (marca == nullptr) {
            marca = &m_marcas.emplace_back(0);
        }
        Nombre &nuevo = m_nombres.emplace_back(Nombre{std::move(texto), marca});
        // The hash stores the address of the deque's element. Growing a deque at its end leaves
        // its elements where they are, so addresses given out earlier stay good until
        // empiezaPaquete clears everything together.
        m_porBytes.insert(QByteArray(bytes.data(), qsizetype(bytes.size())), &nuevo);
        return nuevo;
    }

private:
    static constexpr qsizetype kMaxNombres = 20000;

    QHash<QByteArray, const Nombre *> m_porBytes;
    QHash<QString, quint64 *> m_porClave;
    // Both containers are deques for the sake of stable addresses: a vector would move its
    // elements as it grew and break the pointers in the two hashes and in every Nombre.
    std::deque<Nombre> m_nombres;
    std::deque<quint64> m_marcas;
    // Not reset when the tables are cleared. The first number handed out is 1, so a fresh mark,
    // which holds 0, never looks as if it already belonged to a list.
    quint64 m_listas = 0;
};

// The names of one list of fields as it is read.
class ListaNombres
{
public:
    ListaNombres(NombresCampos &nombres, std::size_t cuenta)
        : m_nombres(nombres)
        , m_numero(nombres.nuevaLista())
    {
        // cuenta has been checked against the bytes left in the packet by enterArrayAnyLength, so
        // a false count can't ask for a huge reserve.
        m_marcas.reserve(cuenta);
    }

    // The name of the bytes in texto; false when the list already has it (folded).
    bool agrega(std::string_view bytes, QString &texto)
    {
        const NombresCampos::Nombre &nombre = m_nombres.nombre(bytes);
        // The text is given back even when the name turns out to be repeated, because the caller's
        // error message quotes it.
        texto = nombre.texto;
        if (*nombre.marca == m_numero) {
            return false;
        }
        *nombre.marca = m_numero;
        // Kept so that marcaDeNuevo can find the marks again; without this list the names of an
        // outer level couldn't be restored after a nested one.
        m_marcas.push_back(nombre.marca);
        return true;
    }

    // After a list of nested fields, which marked its own names: the names of this list so far,
    // marked again.
    void marcaDeNuevo()
    {
        // Marks are shared by all levels, so a nested list overwrites those of equal names
        // outside. Take the outer fields A, B with a nested field A, and then A again: the nested
        // A has put its own number in the mark, and without this step the last A would pass as
        // new. Names added later use the new number too, so the whole list stays under one number.
        m_numero = m_nombres.nuevaLista();
        for (quint64 *marca : m_marcas) {
            *marca = m_numero;
        }
    }

private:
    NombresCampos &m_nombres;
    quint64 m_numero;
    std::vector<quint64 *> m_marcas;
};

// Reads one packet with a cursor of our own over the bytes: every item's head is read with a
// bounds check, every length is checked against what the remaining bytes could hold before
// anything is reserved or copied, and only the definite-length forms that the writer produces are
// accepted. Texts are copied straight into their column's buffer; each buffer's UTF-8 is checked
// once at the end.
class PacketDecoderImpl
{
public:
    // The bytes are only viewed, so they must stay in place until run returns. The depth is passed
    // on by checkNestedCell and readPacketCell when they decode a packet inside this one.
    PacketDecoderImpl(std::string_view bytes, int depth = 0)
        : m_begin(reinterpret_cast<const unsigned char *>(bytes.data()))
        , m_p(m_begin)
        , m_end(m_begin + bytes.size())
        , m_depth(depth)
    {}

    // A store the caller no longer needs, for a data packet of one row at most with its columns.
    void setSpare(ColumnStore *spare) { m_spare = spare; }

    // Reads the packet once from front to back. The order can't be changed: the rows need the
    // column plan made by readFields, the key is checked against the field list, and the totals
    // can be compared only after the last row. A decoder serves for one run, since its cursor and
    // counts aren't set back.
    PacketContent run()
    {
        PacketContent out;
        const unsigned char *start = m_p;
        const quint64 parts = enterArrayAnyLength("el paquete");
        if (parts != 7 && parts != 8) {
            // The cursor goes back so that the position in the message is where the wrong item
            // starts. The same is done wherever a head has been read before its contents are
            // refused.
            m_p = start;
            failExpected("el paquete");
        }
        const QString signature = readShortText("la firma del paquete");
        if (signature != QLatin1String(kPacketSignature)) {
            fail(QStringLiteral("no es un paquete de datos"));
        }
        if (readUnsigned("la versión") != kPacketVersion) {
            fail(QStringLiteral("versión de paquete desconocida"));
        }
        const quint64 kind = readUnsigned("el tipo de paquete");
        if (kind > 3) {
            fail(QStringLiteral("tipo de paquete desconocido"));
        }
        out.kind = PacketKind(kind);
        // Eight elements mean that withServerValues has added the server's values, which makes
        // sense only in an answer to changes; the other kinds have exactly seven.
        if (parts == 8 && out.kind != PacketKind::Reconcile) {
            fail(QStringLiteral("sólo una respuesta de cambios trae valores del servidor"));
        }
        const quint64 rowCount = readUnsigned("el número de renglones");
        // A first, coarse bound, needed because the field totals are compared with this count.
        // readFields tightens it once it knows how many bytes a row takes at least.
        if (rowCount > size()) {
            fail(QStringLiteral("el número de renglones excede el tamaño del paquete"));
        }

        readFields(out, rowCount);
        readKey(out);

        const quint64 rows = enterArrayAnyLength("los renglones");
        // The count is written twice, in the header and as the length of the rows' array.
        // Everything was reserved from the first, so the second has to agree before any row is
        // read.
        if (rows != rowCount) {
            fail(QStringLiteral("el número de renglones no coincide con el encabezado"));
        }
        const bool delta = out.kind == PacketKind::Delta || out.kind == PacketKind::Logged;
        if (delta || out.kind == PacketKind::Reconcile) {
            // These lists run parallel to the rows: entry r belongs to row r. A plain data packet
            // leaves them empty.
            out.status.reserve(std::size_t(rowCount));
            out.recordIds.reserve(std::size_t(rowCount));
        }
        if (out.kind == PacketKind::Reconcile) {
            out.messages.reserve(std::size_t(rowCount));
            out.contexts.reserve(std::size_t(rowCount));
            out.nestedFields.reserve(std::size_t(rowCount));
            out.nestedAnswers.reserve(std::size_t(rowCount));
        }
        for (quint64 r = 0; r < rowCount; ++r) {
            if (out.kind == PacketKind::Reconcile) {
                readReconcileRow(out);
            } else {
                readRow(out, r, rowCount, delta);
            }
        }
        // readRow checks each row against the one before it, so an original at the very end has no
        // successor to expose it. This closes that gap.
        if (delta && !out.status.empty() && out.status.back() == DeltaStatus::Original) {
            fail(QStringLiteral("falta el renglón modificado después de su original"));
        }
        if (parts == 8) {
            readServerValues(out);
        }
        // The totals are checked after this, so a packet whose items all read well but which is
        // followed by extra bytes is refused first for its length.
        if (m_p != m_end) {
            fail(QStringLiteral("hay datos después del final del paquete"));
        }
        checkTotals(out);
        return out;
    }

private:
    // What a row needs to know of each column, worked out once from the field list.
    struct ColumnPlan
    {
        StorageKind kind = StorageKind::Int32;
        // Consulted for Int32 columns only. The defaults are the full 32-bit range; readFields
        // narrows them for SmallInt and Word, which share that storage.
        qint64 low = std::numeric_limits<std::int32_t>::min();
        qint64 high = std::numeric_limits<std::int32_t>::max();
        bool dateTime = false;
        bool nested = false;
    };

    // CBOR major types.
    static constexpr unsigned kMajorUnsigned = 0;
    static constexpr unsigned kMajorNegative = 1;
    static constexpr unsigned kMajorBytes = 2;
    static constexpr unsigned kMajorText = 3;
    static constexpr unsigned kMajorArray = 4;
    // Simple values and floats.
    static constexpr unsigned char kFalse = 0xF4;
    static constexpr unsigned char kTrue = 0xF5;
    static constexpr unsigned char kNull = 0xF6;
    static constexpr unsigned char kUndefined = 0xF7;
    static constexpr unsigned char kHalf = 0xF9;
    static constexpr unsigned char kSingle = 0xFA;
    static constexpr unsigned char kDouble = 0xFB;

    // The size of the whole packet, against which header numbers can be held; remaining is what is
    // left after the cursor and shrinks as items are read.
    std::size_t size() const { return std::size_t(m_end - m_begin); }
    std::size_t remaining() const { return std::size_t(m_end - m_p); }
    std::size_t offset() const { return std::size_t(m_p - m_begin); }

    [[noreturn]] void fail(const QString &what) const
    {
        throw DataSetError(
            QStringLiteral("El paquete de datos está dañado: %1 (posición %2)").arg(what).arg(offset()));
    }

    [[noreturn]] void failExpected(const char *what) const
    {
        // Where the cursor stands decides the message: at the end the packet was cut short,
        // elsewhere the wrong item was found. Readers that find an item incomplete move m_p to
        // m_end on purpose to get the first wording.
        if (m_p >= m_end) {
            fail(QStringLiteral("se esperaba %1; el paquete termina antes").arg(QString::fromUtf8(what)));
        }
        fail(QStringLiteral("se esperaba %1").arg(QString::fromUtf8(what)));
    }

    [[noreturn]] void failField(const FieldDef &def, const char *what) const
    {
        // With no bytes left there is no value to blame on the field, so the message about an
        // early end is used instead.
        if (m_p >= m_end) {
            failExpected(what);
        }
        fail(QStringLiteral("se esperaba %1 en el campo '%2'").arg(QString::fromUtf8(what), def.name));
    }

    static quint64 bigEndian(const unsigned char *p, int n)
    {
        // The widths of CBOR's arguments and floats, each one load.
        switch (n) {
        case 2:
            return qFromBigEndian<quint16>(p);
        case 4:
            return qFromBigEndian<quint32>(p);
        case 8:
            return qFromBigEndian<quint64>(p);
        default:
            break;
        }
        quint64 v = 0;
        for (int i = 0; i < n; ++i) {
            v = (v << 8) | p[i];
        }
        return v;
    }

    // Reads the head of an item of the given major type: its argument (a value or a length).
    // Anything else there, an indefinite length or a head cut short raises with `what`.
    Q_ALWAYS_INLINE quint64 readHead(unsigned major, const char *what)
    {
        // Arguments below 24 sit in the head byte itself. For an unsigned integer, 05 is 5, 18 C8
        // is 200 and 19 03 E8 is 3 * 256 + 232 = 1000. These three forms are settled here inline;
        // wider arguments and all failures go to readLongHead, so each condition must test the
        // bytes left before it looks at them.
        if (m_p < m_end && *m_p >= (major << 5) && *m_p < (major << 5) + 24) {
            return quint64(*m_p++ & 0x1F);
        }
        // A one-byte argument (short texts, small numbers) is the next most common, then a two-byte
        // one (employee numbers, codes and counts in the hundreds and thousands).
        if (m_end - m_p >= 2 && *m_p == (major << 5) + 24) {
            const quint64 v = m_p[1];
            m_p += 2;
            return v;
        }
        if (m_end - m_p >= 3 && *m_p == (major << 5) + 25) {
            const quint64 v = (quint64(m_p[1]) << 8) | m_p[2];
            m_p += 3;
            return v;
        }
        return readLongHead(major, what);
    }

    quint64 readLongHead(unsigned major, const char *what)
    {
        if (m_p >= m_end || unsigned(*m_p >> 5) != major) {
            failExpected(what);
        }
        const unsigned info = *m_p & 0x1F;
        if (info < 24) {
            ++m_p;
            return info;
        }
        // 28 to 30 have no meaning as a length of argument and 31 opens an item of indefinite
        // length. Both are refused here, which keeps every later length a definite one.
        if (info > 27) {
            failExpected(what);
        }
        // The values 24, 25, 26 and 27 give 1, 2, 4 and 8 bytes of argument. A longer form than
        // needed is accepted, which matters because the writer leaves five-byte slots for numbers
        // it fills in later.
        const int n = 1 << (info - 24);
        if (remaining() < std::size_t(n) + 1) {
            m_p = m_end;
            failExpected(what);
        }
        const quint64 v = bigEndian(m_p + 1, n);
        m_p += n + 1;
        return v;
    }

    bool atByte(unsigned char b) const { return m_p < m_end && *m_p == b; }

    // For arrays whose length is known beforehand. A wrong length puts the cursor back on the
    // array's head, so the message points there and not at its first element.
    void enterArray(quint64 length, const char *what)
    {
        const unsigned char *start = m_p;
        if (enterArrayAnyLength(what) != length) {
            m_p = start;
            failExpected(what);
        }
    }

    // Since the length can't exceed the bytes left, callers may reserve by it at once. The
    // elements themselves are read by the caller, who has to consume exactly that many.
    quint64 enterArrayAnyLength(const char *what)
    {
        const quint64 length = readHead(kMajorArray, what);
        // Each element takes at least one byte.
        if (length > remaining()) {
            fail(QStringLiteral("longitud imposible en %1").arg(QString::fromUtf8(what)));
        }
        return length;
    }

    quint64 readUnsigned(const char *what) { return readHead(kMajorUnsigned, what); }

    QString readShortText(const char *what) { return readText(what, kPacketMaxNameBytes); }

    // checked: a text already found well formed; a text equal to it is not checked again, and
    // *same (when given) says whether it was.
    std::string_view readTextBytes(const char *what, qsizetype maxBytes, std::string_view checked = {},
                                   bool *same = nullptr)
    {
        // Kept for the errors below: a text that is too long, cut short or not well-formed UTF-8
        // is reported at its head, all three with the same wording.
        const unsigned char *start = m_p;
        const quint64 length = readHead(kMajorText, what);
        if (length > quint64(maxBytes) || length > remaining()) {
            m_p = start;
            failExpected(what);
        }
        const char *text = reinterpret_cast<const char *>(m_p);
        // Equal bytes need no second UTF-8 check. An empty text is never counted as repeated here,
        // which also keeps memcmp away from a view that may have no address; readTextInto handles
        // two empty texts by itself.
        const bool repeated = length != 0 && length == checked.size() &&
                              std::memcmp(text, checked.data(), std::size_t(length)) == 0;
        if (!repeated && !ColumnStore::isValidUtf8(text, std::size_t(length))) {
            m_p = start;
            failExpected(what);
        }
        if (same != nullptr) {
            *same = repeated;
        }
        m_p += length;
        return {text, std::size_t(length)};
    }

    QString readText(const char *what, qsizetype maxBytes)
    {
        const std::string_view text = readTextBytes(what, maxBytes);
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    }

    // A text of a list that repeats the one before it shares its string: a server refusing many
    // rows for one reason sends the same message for each.
    void readTextInto(std::vector<QString> &list, std::string_view &last, const char *what,
                      qsizetype maxBytes)
    {
        // The comparison that spares the check of a repeated text also tells that it repeats.
        bool same = false;
        const std::string_view text =
            readTextBytes(what, maxBytes, list.empty() ? std::string_view() : last, &same);
        // Pushing a copy of the last QString shares its buffer, so a thousand rows with one
        // message hold one text. The second half of the test covers empty texts, which
        // readTextBytes doesn't report as equal.
        if (!list.empty() && (same || (text.empty() && last.empty()))) {
            list.push_back(list.back());
        } else {
            list.push_back(QString::fromUtf8(text.data(), qsizetype(text.size())));
        }
        // A view into the packet, not a copy. It moves to the newest text even when equal, and
        // stays usable because the packet's bytes outlive the decoder's run.
        last = text;
    }

    // Reads the descriptions, then checks the declared totals against the bytes that are left, and
    // only then builds the store and reserves. Everything that readRow relies on is set up here:
    // the kinds, the expected totals, the counters at zero and the plan per column.
    void readFields(PacketContent &out, quint64 rowCount)
    {
        const quint64 count = enterArrayAnyLength("la lista de campos");
        if (count == 0) {
            fail(QStringLiteral("el paquete no tiene campos"));
        }
        NombresCampos &nombres = NombresCampos::delHilo();
        // Must come before the list is made, because it may throw away the very marks the list
        // would point to.
        nombres.empiezaPaquete();
        ListaNombres lista(nombres, std::size_t(count));
        std::vector<StorageKind> kinds;
        out.fields.reserve(std::size_t(count));
        kinds.reserve(std::size_t(count));
        m_valueCounts.reserve(std::size_t(count));
        m_byteCounts.reserve(std::size_t(count));
        for (quint64 i = 0; i < count; ++i) {
            const quint64 parts = enterArrayAnyLength("la descripción de un campo");
            if (parts != 6 && parts != 7) {
                failExpected("la descripción de un campo");
            }
            FieldDef def;
            const std::string_view nombre = readTextBytes("el nombre de un campo", kPacketMaxNameBytes);
            if (nombre.empty()) {
                fail(QStringLiteral("un campo no tiene nombre"));
            }
            // def.name is filled in by the call even when it answers false, which is why the
            // message can name the field.
            if (!lista.agrega(nombre, def.name)) {
                fail(QStringLiteral("el campo '%1' está repetido").arg(def.name));
            }
            const quint64 type = readUnsigned("el tipo de un campo");
            // The number is compared with 255 before the cast: cut to eight bits first, 256 would
            // become 0 and could pass for another type.
            const std::optional<StorageKind> kind =
                type <= 255 ? storageKindOf(FieldType(std::uint8_t(type))) : std::nullopt;
            if (!kind) {
                fail(QStringLiteral("el campo '%1' tiene un tipo desconocido").arg(def.name));
            }
            def.type = FieldType(std::uint8_t(type));
            const quint64 fieldSize = readUnsigned("el tamaño de un campo");
            if (fieldSize > kPacketMaxFieldSize) {
                fail(QStringLiteral("el campo '%1' tiene un tamaño imposible").arg(def.name));
            }
            def.size = int(fieldSize);
            const quint64 flags = readUnsigned("los atributos de un campo");
            if (flags > (kPacketFlagRequired | kPacketFlagReadOnly)) {
                fail(QStringLiteral("el campo '%1' tiene atributos desconocidos").arg(def.name));
            }
            def.required = (flags & kPacketFlagRequired) != 0;
            def.readOnly = (flags & kPacketFlagReadOnly) != 0;
            const quint64 values = readUnsigned("el número de valores de un campo");
            const quint64 bytes = readUnsigned("el número de bytes de un campo");
            // A column can't have more values than rows nor more bytes than the packet. These
            // numbers steer the reserve and the limit in readStringInto, so they are bounded
            // before being stored.
            if (values > rowCount || bytes > size()) {
                fail(
                    QStringLiteral("los totales del campo '%1' exceden el tamaño del paquete").arg(def.name));
            }
            // Only Text and Bytes columns count bytes. Numbers and Booleans must declare 0, as
            // encode leaves it for them.
            if (bytes != 0 && *kind != StorageKind::Text && *kind != StorageKind::Bytes) {
                fail(QStringLiteral("el campo '%1' declara bytes sin ser texto").arg(def.name));
            }
            // The seventh element is the list of nested fields. It has to be there for a DataSet
            // field and may not be there for any other.
            if ((parts == 7) != (def.type == FieldType::DataSet)) {
                fail(QStringLiteral("el campo '%1' no describe bien sus renglones anidados").arg(def.name));
            }
            if (parts == 7) {
                def.nestedFields = readNestedFields(m_depth + 1);
                // The nested list has just used the shared marks, so the outer names are marked
                // again before the next field is compared with them.
                lista.marcaDeNuevo();
            }
            out.fields.push_back(std::move(def));
            kinds.push_back(*kind);
            m_valueCounts.push_back(values);
            m_byteCounts.push_back(std::size_t(bytes));
        }
        // Nothing is reserved beyond what the remaining bytes could hold: a row takes at least a
        // byte for its array and one per value, and the texts' bytes are all in the packet.
        const bool withStatus = out.kind == PacketKind::Delta || out.kind == PacketKind::Logged;
        // The fewest bytes a row can take. With three fields a data row needs 1 + 3 = 4, and a row
        // with status and number needs 6, so 600 bytes left allow 150 or 100 rows. A reconcile row
        // has its array head and at least four items, hence 5. Dividing instead of multiplying
        // keeps a large row count from overflowing.
        const quint64 perRow = out.kind == PacketKind::Reconcile ? 5 : count + (withStatus ? 3 : 1);
        if (rowCount > remaining() / perRow) {
            fail(QStringLiteral("el número de renglones excede el tamaño del paquete"));
        }
        quint64 allBytes = 0;
        for (std::size_t b : m_byteCounts) {
            allBytes += b;
        }
        // Each total may be acceptable alone while together they exceed the packet, so the sum is
        // checked too before the text buffers are reserved.
        if (allBytes > remaining()) {
            fail(QStringLiteral("los bytes declarados exceden el tamaño del paquete"));
        }
        // Rows that come in a packet repeat their codes and names: their texts are kept shared. A
        // single row repeats nothing, and its texts are kept plain; a row read again into the
        // spare store of the one before, with the same columns, keeps that store's buffers.
        if (m_spare != nullptr && out.kind == PacketKind::Data && rowCount <= 1 &&
            m_spare->isPlainOf(kinds)) {
            // The rows are emptied but the buffers kept, then the store changes hands. The
            // caller's spare is left as an empty store from this moment on, even if a later row
            // makes the decoding fail.
            m_spare->clear();
            out.rows = std::move(*m_spare);
            *m_spare = ColumnStore();
        } else {
            out.rows = ColumnStore(kinds, rowCount > 1 ? ColumnStore::TextLayout::Shared
                                                       : ColumnStore::TextLayout::Plain);
        }
        // A reconcile packet describes fields but brings no cells, so no slots are reserved for
        // it. For the other kinds the numbers have passed the checks above.
        out.rows.reserve(out.kind == PacketKind::Reconcile ? 0 : std::size_t(rowCount), m_byteCounts);
        m_seenValues.assign(std::size_t(count), 0);
        m_columnPlan.clear();
        m_columnPlan.reserve(std::size_t(count));
        for (std::size_t c = 0; c < std::size_t(count); ++c) {
            const FieldDef &def = out.fields[c];
            ColumnPlan plan;
            plan.kind = kinds[c];
            plan.dateTime = isDateTimeType(def.type);
            plan.nested = def.type == FieldType::DataSet;
            // Both types travel as ordinary integers, so a value such as 40000 is well-formed CBOR
            // and only this range tells that it fits a Word but not a SmallInt.
            if (def.type == FieldType::SmallInt) {
                plan.low = -32768;
                plan.high = 32767;
            } else if (def.type == FieldType::Word) {
                plan.low = 0;
                plan.high = 65535;
            }
            m_columnPlan.push_back(plan);
        }
    }

    // The fields of a DataSet field's nested rows: their descriptions, whose totals say nothing here.
    std::vector<FieldDef> readNestedFields(int depth)
    {
        // Descriptions can nest without a single row being present, so the depth has to be bounded
        // here as well as where cells are decoded.
        if (depth > kPacketMaxDepth) {
            fail(QStringLiteral("demasiados niveles de renglones anidados"));
        }
        const quint64 count = enterArrayAnyLength("los campos anidados");
        if (count == 0) {
            fail(QStringLiteral("los renglones anidados no tienen campos"));
        }
        std::vector<FieldDef> fields;
        // Takes its own number from the same tables as the outer list. empiezaPaquete isn't called
        // here: it could clear marks that the outer list still points to.
        ListaNombres lista(NombresCampos::delHilo(), std::size_t(count));
        for (quint64 i = 0; i < count; ++i) {
            const quint64 parts = enterArrayAnyLength("la descripción de un campo");
            if (parts != 6 && parts != 7) {
                failExpected("la descripción de un campo");
            }
            FieldDef def;
            const std::string_view nombre = readTextBytes("el nombre de un campo", kPacketMaxNameBytes);
            if (nombre.empty() || !lista.agrega(nombre, def.name)) {
                fail(QStringLiteral("un campo anidado no tiene nombre o está repetido"));
            }
            const quint64 type = readUnsigned("el tipo de un campo");
            if (type > 255 || !storageKindOf(FieldType(std::uint8_t(type)))) {
                fail(QStringLiteral("el campo '%1' tiene un tipo desconocido").arg(def.name));
            }
            def.type = FieldType(std::uint8_t(type));
            const quint64 fieldSize = readUnsigned("el tamaño de un campo");
            if (fieldSize > kPacketMaxFieldSize) {
                fail(QStringLiteral("el campo '%1' tiene un tamaño imposible").arg(def.name));
            }
            def.size = int(fieldSize);
            const quint64 flags = readUnsigned("los atributos de un campo");
            if (flags > (kPacketFlagRequired | kPacketFlagReadOnly)) {
                fail(QStringLiteral("el campo '%1' tiene atributos desconocidos").arg(def.name));
            }
            def.required = (flags & kPacketFlagRequired) != 0;
            def.readOnly = (flags & kPacketFlagReadOnly) != 0;
            // Both totals are read to move past them. packetWriteField writes 0 for nested
            // descriptions, as the real totals stand in each cell's own header.
            readUnsigned("el número de valores de un campo");
            readUnsigned("el número de bytes de un campo");
            if ((parts == 7) != (def.type == FieldType::DataSet)) {
                fail(QStringLiteral("el campo '%1' no describe bien sus renglones anidados").arg(def.name));
            }
            if (parts == 7) {
                def.nestedFields = readNestedFields(depth + 1);
                // The same restoring as in readFields, one level further down: the recursive call
                // marked its names with another number.
                lista.marcaDeNuevo();
            }
            fields.push_back(std::move(def));
        }
        return fields;
    }

    // A DataSet cell just read: a whole packet of the kind its row calls for, with the field's
    // nested fields.
    void checkNestedCell(const ColumnStore &store, int col, const FieldDef &def, PacketKind kind,
                         bool changes)
    {
        // The row isn't closed yet, so its cells stand one past the last finished slot, at index
        // slotCount. The view points into the store; it's used up before anything more is
        // appended.
        const std::string_view cell = store.bytesAt(col, store.slotCount());
        PacketKind got = PacketKind::Data;
        std::vector<FieldDef> fields;
        try {
            PacketDecoderImpl nested(cell, m_depth + 1);
            // The depth is tested inside the try block and raised through the nested decoder, so
            // the message gets the field's name wrapped around it like any other fault in the
            // cell.
            if (m_depth + 1 > kPacketMaxDepth) {
                nested.fail(QStringLiteral("demasiados niveles de renglones anidados"));
            }
            PacketContent content = nested.run();
            got = content.kind;
            fields = std::move(content.fields);
        } catch (const DataSetError &e) {
            fail(QStringLiteral("los renglones anidados del campo '%1' están dañados: %2")
                     .arg(def.name, e.message()));
        }
        bool kindOk = false;
        // What a cell may hold follows from its row. In a delta, inserted and modified rows carry
        // a nested delta, while original and deleted rows carry plain data, matching what encode
        // writes. A packet with change log keeps cells as stored, so both plain data and logged
        // rows are accepted. Reconcile packets have no cells, so kindOk stays false.
        switch (kind) {
        case PacketKind::Data:
            kindOk = got == PacketKind::Data;
            break;
        case PacketKind::Delta:
            kindOk = got == (changes ? PacketKind::Delta : PacketKind::Data);
            break;
        case PacketKind::Logged:
            kindOk = got == PacketKind::Data || got == PacketKind::Logged;
            break;
        case PacketKind::Reconcile:
            break;
        }
        // The cell repeats the description of its fields, and it must equal the one in the outer
        // header; users of the store can then rely on the header alone.
        if (!kindOk || fields != def.nestedFields) {
            fail(
                QStringLiteral("los renglones anidados del campo '%1' no son los que declara").arg(def.name));
        }
    }

    void readKey(PacketContent &out)
    {
        const quint64 count = enterArrayAnyLength("la llave");
        if (count > out.fields.size()) {
            fail(QStringLiteral("la llave tiene más campos que el paquete"));
        }
        for (quint64 i = 0; i < count; ++i) {
            const quint64 f = readUnsigned("un campo de la llave");
            // Key entries are positions in the field list, counted from 0, so with three fields
            // the highest one allowed is 2.
            if (f >= out.fields.size()) {
                fail(QStringLiteral("la llave nombra un campo que no existe"));
            }
            out.keyFields.push_back(int(f));
        }
    }

    // A packet held in a byte string of this one (nested errors, the server's values): its cell and
    // what it decodes to, the reader left at the cell's start; what is wrong with it raises, named by
    // what (the head) and mensajeDanado (the packet's own fault, given the decoder's message as %1).
    std::pair<std::string_view, PacketContent> readPacketCell(const char *what, const QString &mensajeDanado)
    {
        const unsigned char *start = m_p;
        const quint64 length = readHead(kMajorBytes, what);
        if (length > remaining()) {
            m_p = start;
            fail(QStringLiteral("longitud imposible en %1").arg(QString::fromUtf8(what)));
        }
        const std::string_view cell(reinterpret_cast<const char *>(m_p), std::size_t(length));
        PacketContent content;
        try {
            // A fresh decoder over just the cell's bytes gives the nested packet its own cursor,
            // totals and end, so it can't read on into the packet around it. Positions in its
            // messages count from the start of the cell.
            PacketDecoderImpl nested(cell, m_depth + 1);
            if (m_depth + 1 > kPacketMaxDepth) {
                nested.fail(QStringLiteral("demasiados niveles de renglones anidados"));
            }
            content = nested.run();
        } catch (const DataSetError &e) {
            fail(mensajeDanado.arg(e.message()));
        }
        // The cursor is not moved past the cell. Callers first check the content's kind and
        // fields, so that their errors are placed at the cell, and then add cell.size()
        // themselves.
        return {cell, std::move(content)};
    }

    // The eighth element of a reconcile packet: a delta of inserted rows only.
    void readServerValues(PacketContent &out)
    {
        const auto [cell, content] = readPacketCell(
            "los valores del servidor", QStringLiteral("los valores del servidor están dañados: %1"));
        // The server's values travel as rows to be read whole, and inserted rows are the ones in
        // which no cell can be marked as unchanged. Any other status is therefore refused.
        if (content.kind != PacketKind::Delta ||
            std::any_of(content.status.begin(), content.status.end(),
                        [](DeltaStatus s) { return s != DeltaStatus::Inserted; })) {
            fail(QStringLiteral("los valores del servidor no son renglones nuevos"));
        }
        // Only now is the cell consumed; run then expects the cursor to be exactly at the end. The
        // raw bytes are copied, while the decoded content served only for the check.
        m_p += cell.size();
        out.serverValues = QByteArray(cell.data(), qsizetype(cell.size()));
    }

    void readReconcileRow(PacketContent &out)
    {
        const quint64 parts = enterArrayAnyLength("un renglón de errores");
        if (parts != 4 && parts != 6) {
            failExpected("un renglón de errores");
        }
        const quint64 status = readUnsigned("el estado de un renglón");
        // A narrower range than in readRow: an entry answers a change, and encodeReconcile
        // likewise asserts that it isn't given an Original.
        if (status < 2 || status > 4) {
            fail(QStringLiteral("estado de renglón desconocido"));
        }
        out.status.push_back(DeltaStatus(status));
        out.recordIds.push_back(readUnsigned("el número de un renglón"));
        readTextInto(out.messages, m_lastMessage, "el mensaje de un error", kPacketMaxMessageBytes);
        readTextInto(out.contexts, m_lastContext, "el contexto de un error", kPacketMaxMessageBytes);
        if (parts == 4) {
            // -1 and an empty answer keep both lists as long as the list of statuses, so that one
            // index serves for all of them.
            out.nestedFields.push_back(-1);
            out.nestedAnswers.emplace_back();
            return;
        }
        const quint64 field = readUnsigned("el campo de los renglones anidados");
        // The index is tested before it is used, and the field must be a DataSet, because the cell
        // that follows is compared with that field's nested fields.
        if (field >= out.fields.size() || out.fields[std::size_t(field)].type != FieldType::DataSet) {
            fail(QStringLiteral("el error nombra un campo sin renglones anidados"));
        }
        const FieldDef &def = out.fields[std::size_t(field)];
        // The last %1 is joined on after the field's name has been put in. In a single string, arg
        // would replace both marks with the name and leave no place for the decoder's message.
        const auto [cell, content] = readPacketCell(
            "los errores de los renglones anidados",
            QStringLiteral("los errores de los renglones anidados del campo '%1' están dañados: ")
                    .arg(def.name) +
                QStringLiteral("%1"));
        if (content.kind != PacketKind::Reconcile || content.fields != def.nestedFields) {
            fail(QStringLiteral("los errores de los renglones anidados del campo '%1' no son los que declara")
                     .arg(def.name));
        }
        m_p += cell.size();
        out.nestedFields.push_back(int(field));
        out.nestedAnswers.push_back(QByteArray(cell.data(), qsizetype(cell.size())));
    }

    void readRow(PacketContent &out, quint64 row, quint64 rowCount, bool delta)
    {
        const std::size_t fieldCount = out.fields.size();
        // The array must have one element per field, plus the status and the record number in
        // packets that carry them. From here on the loop can count fields without looking at the
        // length again.
        enterArray(fieldCount + (delta ? 2 : 0), "un renglón");
        bool modified = false;
        bool changes = false;
        if (delta) {
            const quint64 status = readUnsigned("el estado de un renglón");
            // Status 0 is admitted only in a packet with change log. The check comes before the
            // cast, so that DeltaStatus never gets a number outside its range.
            if (status < (out.kind == PacketKind::Logged ? 0u : 1u) || status > 4) {
                fail(QStringLiteral("estado de renglón desconocido"));
            }
            const auto s = DeltaStatus(status);
            const bool afterOriginal = !out.status.empty() && out.status.back() == DeltaStatus::Original;
            // One comparison covers two errors: a modified row without its original before it, and
            // an original followed by anything but its modified row.
            if ((s == DeltaStatus::Modified) != afterOriginal) {
                fail(QStringLiteral("un renglón modificado debe seguir a su original"));
            }
            out.status.push_back(s);
            out.recordIds.push_back(readUnsigned("el número de un renglón"));
            // Original and Modified are two halves of one change and share a record number. The
            // entry at size - 2 exists, because the check above has ensured that there was a row
            // before this one.
            if (s == DeltaStatus::Modified &&
                out.recordIds.back() != out.recordIds[out.recordIds.size() - 2]) {
                fail(QStringLiteral("un renglón modificado debe llevar el número de su original"));
            }
            changes = s == DeltaStatus::Modified || s == DeltaStatus::Inserted;
            modified = s == DeltaStatus::Modified && out.kind == PacketKind::Delta;
            // Made on the first modified row, so that an empty list tells that no cell is marked.
            // The product can't grow out of hand: readFields has shown that the packet has more
            // bytes than rows times fields.
            if (modified && out.unchanged.empty()) {
                out.unchanged.assign(std::size_t(rowCount) * fieldCount, false);
            }
        }
        ColumnStore &store = out.rows;
        for (std::size_t c = 0; c < fieldCount; ++c) {
            const int col = int(c);
            if (m_p >= m_end) {
                failExpected("un valor");
            }
            const unsigned char initial = *m_p;
            if (initial == kNull) {
                store.appendNull(col);
                ++m_p;
                continue;
            }
            if (initial == kUndefined) {
                // The undefined mark means "as in the original row", which has a meaning only in
                // the modified row of a delta; in any other row it's refused as a missing value.
                if (!modified) {
                    failExpected("un valor");
                }
                // The flags lie row after row: with five fields, field 3 of row 2 is at 2 * 5 + 3
                // = 13. The cell itself is stored as null, so whoever reads the store must look at
                // this flag to tell an unchanged cell from one set to null.
                out.unchanged[std::size_t(row) * fieldCount + c] = true;
                store.appendNull(col);
                ++m_p;
                continue;
            }
            // Nulls and unchanged cells have left the loop by now, so this counts real values
            // only, just as the writers do for the header.
            ++m_seenValues[c];
            const ColumnPlan &plan = m_columnPlan[c];
            const FieldDef &def = out.fields[c];
            switch (plan.kind) {
            case StorageKind::Int32: {
                const qint64 v = readInteger(def);
                if (v < plan.low || v > plan.high) {
                    fail(QStringLiteral("valor fuera de rango en el campo '%1'").arg(def.name));
                }
                store.appendInt32(col, std::int32_t(v));
                break;
            }
            case StorageKind::Int64:
                store.appendInt64(col, readInteger(def));
                break;
            case StorageKind::Double:
                store.appendDouble(col, readDouble(def, plan));
                break;
            case StorageKind::Bool:
                if (initial != kTrue && initial != kFalse) {
                    failField(def, "un valor booleano");
                }
                store.appendBool(col, initial == kTrue);
                ++m_p;
                break;
            case StorageKind::Text:
                // The type is tested before the general reader is called, so that a wrong one is
                // reported with the field's name.
                if (unsigned(initial >> 5) != kMajorText) {
                    failField(def, "un texto");
                }
                readStringInto(store, col, def, kMajorText, "un texto");
                break;
            case StorageKind::Bytes:
                if (unsigned(initial >> 5) != kMajorBytes) {
                    failField(def, "una cadena de bytes");
                }
                readStringInto(store, col, def, kMajorBytes, "una cadena de bytes");
                if (plan.nested) {
                    // Done while the row is still open, right after the append, since
                    // checkNestedCell looks for the cell in the slot being filled.
                    checkNestedCell(store, col, def, out.kind, changes);
                }
                break;
            }
        }
        // Closes the slot after exactly one append per column. That is why the null and undefined
        // branches append a null too: slot r of the store has to be row r of the packet.
        store.endSlot();
    }

    qint64 readInteger(const FieldDef &def)
    {
        if (m_p < m_end && unsigned(*m_p >> 5) == kMajorUnsigned) {
            const quint64 u = readHead(kMajorUnsigned, "un número entero");
            // CBOR's unsigned range reaches 2^64 - 1, twice what a qint64 holds, so the upper half
            // is refused before the cast.
            if (u > quint64(std::numeric_limits<qint64>::max())) {
                fail(QStringLiteral("valor fuera de rango en el campo '%1'").arg(def.name));
            }
            return qint64(u);
        }
        if (m_p < m_end && unsigned(*m_p >> 5) == kMajorNegative) {
            // The value is -1 - n.
            const quint64 n = readHead(kMajorNegative, "un número entero");
            // n = 499 stands for -500. The largest n allowed, 2^63 - 1, gives the lowest qint64
            // without overflow.
            if (n > quint64(std::numeric_limits<qint64>::max())) {
                fail(QStringLiteral("valor fuera de rango en el campo '%1'").arg(def.name));
            }
            return -1 - qint64(n);
        }
        failField(def, "un número entero");
    }

    // A half-precision float (IEEE 754 binary16) as a double.
    static double halfToDouble(unsigned half)
    {
        // One sign bit, five of exponent and ten of mantissa. 3C00 has exponent 15 and mantissa 0,
        // so 1024 * 2^(15 - 25) = 1; C000 has exponent 16 and the sign set, which gives -2. An
        // exponent of 0 has no implied leading bit: 0001 is 2^-24. Exponent 31 yields infinity or
        // NaN, which readDouble then refuses.
        const unsigned exponent = (half >> 10) & 0x1F;
        const unsigned mantissa = half & 0x3FF;
        double v;
        if (exponent == 0) {
            v = std::ldexp(double(mantissa), -24);
        } else if (exponent != 31) {
            v = std::ldexp(double(mantissa + 1024), int(exponent) - 25);
        } else {
            v = mantissa == 0 ? std::numeric_limits<double>::infinity()
                              : std::numeric_limits<double>::quiet_NaN();
        }
        return (half & 0x8000) ? -v : v;
    }

    double readDouble(const FieldDef &def, const ColumnPlan &plan)
    {
        const unsigned char initial = *m_p;
        double v = 0;
        int n = 0;
        // All three widths of float are read, although PacketWriterImpl writes just the eight-byte
        // one. An integer isn't accepted in a Double column.
        if (initial == kDouble) {
            n = 8;
        } else if (initial == kSingle) {
            n = 4;
        } else if (initial == kHalf) {
            n = 2;
        } else {
            failField(def, "un número");
        }
        if (remaining() < std::size_t(n) + 1) {
            m_p = m_end;
            failField(def, "un número");
        }
        const quint64 bits = bigEndian(m_p + 1, n);
        if (n == 8) {
            // The bits have been put in the machine's order by bigEndian, so copying them gives
            // the number itself without any arithmetic.
            std::memcpy(&v, &bits, sizeof v);
        } else if (n == 4) {
            const auto b32 = std::uint32_t(bits);
            float f;
            std::memcpy(&f, &b32, sizeof f);
            v = double(f);
        } else {
            v = halfToDouble(unsigned(bits));
        }
        // Infinity and NaN are valid floats in CBOR but not values of a field. The cursor still
        // stands on the value when this or the date check fails, as it moves on only after both.
        if (!std::isfinite(v)) {
            fail(QStringLiteral("número no finito en el campo '%1'").arg(def.name));
        }
        if (plan.dateTime && !DateTime(v).isValid()) {
            fail(QStringLiteral("fecha fuera de rango en el campo '%1'").arg(def.name));
        }
        m_p += n + 1;
        return v;
    }

    // A text or byte string, copied whole into the column's buffer; its length is checked against
    // the bytes left in the packet and those the header declared for the column.
    // Inlined into the row loop, the failures kept out of line: a text cell is the commonest value.
    Q_ALWAYS_INLINE void readStringInto(ColumnStore &store, int col, const FieldDef &def, unsigned major,
                                        const char *what)
    {
        const unsigned char *start = m_p;
        const quint64 length = readHead(major, what);
        if (length > remaining()) [[unlikely]] {
            failLength(start, what);
        }
        const std::size_t limit = m_byteCounts[std::size_t(col)];
        // What the column may still take is its declared total less what it has. With 10 bytes
        // declared and 7 stored, a text of 4 is refused. Since each append passes this test, the
        // stored bytes never exceed the limit and the subtraction doesn't wrap.
        if (length > limit - store.columnBytes(col)) [[unlikely]] {
            failDeclared(start, def);
        }
        store.appendBytes(col, std::string_view(reinterpret_cast<const char *>(m_p), std::size_t(length)));
        m_p += length;
    }

    // The head has been read by now, so its start is passed in to set the cursor back for the
    // message.
    [[noreturn]] Q_NEVER_INLINE void failLength(const unsigned char *start, const char *what)
    {
        m_p = start;
        fail(QStringLiteral("longitud imposible en %1").arg(QString::fromUtf8(what)));
    }

    [[noreturn]] Q_NEVER_INLINE void failDeclared(const unsigned char *start, const FieldDef &def)
    {
        m_p = start;
        fail(QStringLiteral("el campo '%1' tiene más bytes que los declarados").arg(def.name));
    }

    void checkTotals(const PacketContent &out) const
    {
        for (std::size_t c = 0; c < out.fields.size(); ++c) {
            const int col = int(c);
            const bool bytesKind =
                out.rows.kind(col) == StorageKind::Text || out.rows.kind(col) == StorageKind::Bytes;
            // The limit in readStringInto only stops too many bytes; this comparison also finds
            // too few, and values missing or in excess. In a reconcile packet no cell is read, so
            // its totals must all be 0, as encodeReconcile writes them.
            if (m_seenValues[c] != m_valueCounts[c] ||
                (bytesKind && out.rows.columnBytes(col) != m_byteCounts[c])) {
                fail(QStringLiteral("los totales del campo '%1' no coinciden con sus valores")
                         .arg(out.fields[c].name));
            }
            // readStringInto copies cell texts without looking at their encoding. This check makes
            // up for it, so it has to pass before the content leaves the decoder.
            if (out.rows.kind(col) == StorageKind::Text && !out.rows.textColumnIsValid(col)) {
                fail(QStringLiteral("el campo '%1' tiene texto que no es UTF-8 válido")
                         .arg(out.fields[c].name));
            }
        }
    }

    const unsigned char *m_begin;
    const unsigned char *m_p;
    const unsigned char *m_end;
    int m_depth = 0;
    // Declared totals from the header, one per column, with m_byteCounts; m_seenValues holds the
    // values actually met and is compared with these at the end.
    std::vector<quint64> m_valueCounts;
    std::vector<std::size_t> m_byteCounts;
    std::vector<quint64> m_seenValues;
    // Not owned, and null unless the caller offered a store. Decoders of nested cells are made
    // without one.
    ColumnStore *m_spare = nullptr;
    std::vector<ColumnPlan> m_columnPlan;
    std::string_view m_lastMessage;
    std::string_view m_lastContext;
};

} // namespace

// Not in the unnamed namespace: DataPacketStream keeps one.
namespace packet_cbor {

// Writes CBOR straight into one buffer sized from the header's totals: the generic stream writer
// goes through a device for every item, which costs several times the encoding itself.
class PacketWriterImpl
{
public:
    explicit PacketWriterImpl(std::size_t estimate)
    {
        // The buffer gets its full size at once and m_pos tells how much of it is written. The
        // rest is meaningless until take cuts it off.
        m_out.resize(qsizetype(estimate));
        m_data = m_out.data();
        m_capacity = estimate;
    }

    void array(quint64 length) { head(4, length); }
    void unsignedInt(quint64 value) { head(0, value); }
    void integer(qint64 value)
    {
        if (value >= 0) {
            head(0, quint64(value));
        } else {
            // A negative number is sent as -1 - value: -500 becomes 499. This form also holds for
            // the lowest qint64, where a plain change of sign would overflow.
            head(1, quint64(-1 - value));
        }
    }
    void real(double value)
    {
        // Always nine bytes, the head and an eight-byte float, with no shorter form for round
        // numbers. packetStreamRead depends on this width.
        char *p = room(9);
        quint64 bits;
        std::memcpy(&bits, &value, sizeof bits);
        *p++ = char(0xFB);
        putBigEndian(p, bits, 8);
        m_pos += 9;
    }
    void boolean(bool value) { simple(value ? 0xF5 : 0xF4); }
    void null() { simple(0xF6); }
    void undefined() { simple(0xF7); }
    void text(std::string_view utf8) { string(3, utf8); }
    void text(const QString &value)
    {
        const QByteArray utf8 = value.toUtf8();
        string(3, std::string_view(utf8.constData(), std::size_t(utf8.size())));
    }
    void bytes(std::string_view raw) { string(2, raw); }
    // Bytes already encoded, as they are.
    void raw(std::string_view encoded)
    {
        if (!encoded.empty()) {
            std::memcpy(room(encoded.size()), encoded.data(), encoded.size());
            m_pos += encoded.size();
        }
    }

    // An unsigned integer in the five-byte form (valid CBOR, if not the shortest), to be filled in
    // later by patchUnsigned32; returns where it stands.
    std::size_t unsigned32Slot()
    {
        char *p = room(5);
        p[0] = char(0x1A);
        putBigEndian(p + 1, 0, 4);
        // A position is returned, not an address: the buffer may move when it grows, so the place
        // has to be worked out anew when the number is filled in.
        const std::size_t at = m_pos;
        m_pos += 5;
        return at;
    }
    // An array's head in the five-byte form, its length to be filled in by patchUnsigned32.
    std::size_t array32Slot()
    {
        const std::size_t at = unsigned32Slot();
        // 1A and 9A differ only in their major type, so the slot for a number becomes one for an
        // array's length by changing its head byte. The four bytes after it have the same meaning.
        m_data[at] = char(0x9A);
        return at;
    }
    // Room for a byte string of n bytes, its head written: the caller fills the n bytes.
    char *bytesRoom(std::size_t n)
    {
        char *p = room(9 + n);
        p += headAt(p, 2, n);
        // The position already counts the n bytes the caller has yet to fill. The address returned
        // holds only until the next write, which may grow and move the buffer.
        m_pos = std::size_t(p + n - m_data);
        return p;
    }
    // Forgets what was written from pos on.
    void truncate(std::size_t pos) { m_pos = std::min(m_pos, pos); }
    void patchUnsigned32(std::size_t at, quint64 value)
    {
        // The slot has four bytes for the number. A larger count raises an error, as cutting it
        // would write a packet whose totals are false.
        if (value > 0xFFFFFFFFull) {
            throw DataSetError(
                QStringLiteral("El data set excede el tamaño máximo que puede guardar en memoria"));
        }
        // at is the position of the head byte, which stays as it is; the number goes into the four
        // bytes after it.
        putBigEndian(m_data + at + 1, value, 4);
    }

    const char *data() const { return m_data; }

    QByteArray take()
    {
        // Gives the buffer away cut to what was written. The address and capacity kept here still
        // describe it, so the writer must be replaced before anything more is written, as
        // DataPacketStream::beginRow does.
        m_out.resize(qsizetype(m_pos));
        return std::move(m_out);
    }
    std::size_t size() const { return m_pos; }

private:
    // The buffer's address and size are kept apart from the byte array, which is touched only to
    // grow: this is the inner loop of every save.
    Q_ALWAYS_INLINE char *room(std::size_t n)
    {
        // Only makes sure of the space; m_pos is moved by the caller once it knows how much it
        // used. Asking for more than is needed, as head does with nine bytes, costs nothing in the
        // result.
        if (m_pos + n > m_capacity) [[unlikely]] {
            grow(n);
        }
        return m_data + m_pos;
    }
    Q_NEVER_INLINE void grow(std::size_t n)
    {
        // At least doubling keeps the number of copies small when the estimate was too low. The
        // address has to be fetched again, since resizing may move the bytes.
        m_capacity = std::max(m_pos + n, m_capacity * 2);
        m_out.resize(qsizetype(m_capacity));
        m_data = m_out.data();
    }

    static void putBigEndian(char *p, quint64 value, int n)
    {
        for (int i = n - 1; i >= 0; --i) {
            p[i] = char(value & 0xFF);
            value >>= 8;
        }
    }

    void simple(int byte)
    {
        *room(1) = char(byte);
        ++m_pos;
    }

    Q_ALWAYS_INLINE void head(int major, quint64 value) { m_pos += headAt(room(9), major, value); }

public:
    // The head of an item written at p, which has room for nine bytes; answers its length.
    static Q_ALWAYS_INLINE std::size_t headAt(char *p, int major, quint64 value)
    {
        // The major type goes into the top three bits and the shortest form that holds the value
        // is chosen. For major type 0, 23 is 17, 200 is 18 C8, 1000 is 19 03 E8 and 70000 is 1A 00
        // 01 11 70. readHead undoes this.
        const char m = char(major << 5);
        if (value < 24) {
            p[0] = char(m | char(value));
            return 1;
        }
        if (value <= 0xFF) {
            p[0] = char(m | 24);
            p[1] = char(value);
            return 2;
        }
        if (value <= 0xFFFF) {
            p[0] = char(m | 25);
            putBigEndian(p + 1, value, 2);
            return 3;
        }
        if (value <= 0xFFFFFFFFull) {
            p[0] = char(m | 26);
            putBigEndian(p + 1, value, 4);
            return 5;
        }
        p[0] = char(m | 27);
        putBigEndian(p + 1, value, 8);
        return 9;
    }

private:
    Q_ALWAYS_INLINE void string(int major, std::string_view data)
    {
        const std::size_t n = data.size();
        // Nine bytes are the longest head, so one request covers head and contents whatever the
        // length, and p stays good through the whole copy.
        char *p = room(9 + n);
        p += headAt(p, major, n);
        const char *from = data.data();
        // Most cells are short codes and names: copied in two words that may overlap, without a
        // call for each.
        if (n >= 8 && n <= 16) {
            // With n = 11 the first word covers bytes 0 to 7 and the second 3 to 10; the bytes in
            // common are written twice with the same contents. The branch for 4 to 7 does it with
            // four-byte words.
            std::uint64_t a, b;
            std::memcpy(&a, from, 8);
            std::memcpy(&b, from + n - 8, 8);
            std::memcpy(p, &a, 8);
            std::memcpy(p + n - 8, &b, 8);
        } else if (n >= 4 && n < 8) {
            std::uint32_t a, b;
            std::memcpy(&a, from, 4);
            std::memcpy(&b, from + n - 4, 4);
            std::memcpy(p, &a, 4);
            std::memcpy(p + n - 4, &b, 4);
        } else if (n > 0 && n < 4) {
            // Three single bytes serve for lengths 1 to 3: with n = 1 all are byte 0, with n = 2
            // they are 0, 1 and 1, with n = 3 they are 0, 1 and 2. An empty string enters none of
            // the branches, so a view without an address is never read.
            p[0] = from[0];
            p[n / 2] = from[n / 2];
            p[n - 1] = from[n - 1];
        } else if (n > 16) {
            std::memcpy(p, from, n);
        }
        m_pos = std::size_t(p + n - m_data);
    }

    QByteArray m_out;
    char *m_data = nullptr;
    std::size_t m_capacity = 0;
    std::size_t m_pos = 0;
};

} // namespace packet_cbor

using packet_cbor::PacketWriterImpl;

namespace {

// Writes a field's description; with fillLater its totals are left for patchUnsigned32, and the
// position of the first is returned (the second follows five bytes on).
std::size_t packetWriteField(PacketWriterImpl &w, const FieldDef &f, quint64 values, quint64 bytes,
                             bool fillLater = false)
{
    const bool nested = f.type == FieldType::DataSet;
    // The order of the items has to match readFields and readNestedFields: name, type, size,
    // flags, values, bytes and, for a DataSet, the nested fields as a seventh.
    w.array(nested ? 7 : 6);
    w.text(f.name);
    w.unsignedInt(quint64(f.type));
    // A negative size goes out as 0, as the reader takes an unsigned number here.
    w.unsignedInt(quint64(f.size < 0 ? 0 : f.size));
    w.unsignedInt(quint64((f.required ? kPacketFlagRequired : 0) | (f.readOnly ? kPacketFlagReadOnly : 0)));
    std::size_t at = 0;
    if (fillLater) {
        // Two slots in a row, five bytes each, so the total of bytes is always at the returned
        // position + 5. Callers rely on that distance when they patch. Without fillLater the
        // result is 0 and has no use.
        at = w.unsigned32Slot();
        w.unsigned32Slot();
    } else {
        w.unsignedInt(values);
        w.unsignedInt(bytes);
    }
    if (nested) {
        w.array(quint64(f.nestedFields.size()));
        for (const FieldDef &n : f.nestedFields) {
            // Nested descriptions carry totals of 0, which readNestedFields passes over. The call
            // recurses for a DataSet inside a DataSet.
            packetWriteField(w, n, 0, 0);
        }
    }
    return at;
}

} // namespace

QByteArray DataPacket::encode(PacketKind kind, const std::vector<FieldDef> &fields,
                              const std::vector<int> &keyFields, const ColumnStore &store,
                              const std::vector<ColumnStore::Slot> &slotList,
                              const std::vector<DeltaStatus> &status, const std::vector<quint64> &recordIds,
                              const std::vector<std::uint64_t> &compareColumns)
{
    Q_ASSERT(kind != PacketKind::Reconcile);
    Q_ASSERT(int(fields.size()) == store.columnCount());
    const bool withStatus = kind == PacketKind::Delta || kind == PacketKind::Logged;
    const bool delta = kind == PacketKind::Delta;
    // slotList, status and recordIds run parallel. In a delta each Modified entry must come right
    // after its Original, because the code below looks for the old values at i - 1.
    Q_ASSERT(!withStatus || (status.size() == slotList.size() && recordIds.size() == slotList.size()));
    const int columns = store.columnCount();

    // The nested rows of DataSet fields go out in the form the packet's kind calls for; a packet
    // with change log keeps the cells as they are.
    std::vector<std::vector<QByteArray>> nestedOut(fields.size());
    // The conversion is made ahead of the writing, since a cell's length precedes its bytes.
    // Columns of other types, and all columns of a packet with change log, keep an empty list in
    // nestedOut, and that tells cellBytes to read the store.
    if (kind != PacketKind::Logged) {
        for (int c = 0; c < columns; ++c) {
            if (fields[std::size_t(c)].type != FieldType::DataSet) {
                continue;
            }
            std::vector<QByteArray> &out = nestedOut[std::size_t(c)];
            out.resize(slotList.size());
            for (std::size_t i = 0; i < slotList.size(); ++i) {
                const ColumnStore::Slot s = slotList[i];
                if (store.isNull(c, s)) {
                    continue;
                }
                const std::string_view cell = store.bytesAt(c, s);
                if (!delta) {
                    out[i] = nestedCurrent(cell);
                    continue;
                }
                // A modified row sends the difference from the cell of its original, and an
                // inserted one has nothing to differ from, so an empty cell stands for the old
                // one. The default covers originals and deleted rows, which send what the nested
                // rows were before the changes. This agrees with what checkNestedCell expects of
                // each status.
                switch (status[i]) {
                case DeltaStatus::Modified:
                    out[i] = nestedDelta(store.isNull(c, slotList[i - 1]) ? std::string_view()
                                                                          : store.bytesAt(c, slotList[i - 1]),
                                         cell);
                    break;
                case DeltaStatus::Inserted:
                    out[i] = nestedDelta(std::string_view(), cell);
                    break;
                default:
                    out[i] = nestedOriginal(cell);
                    break;
                }
            }
        }
    }
    auto cellBytes = [&](int c, std::size_t i) {
        const std::vector<QByteArray> &out = nestedOut[std::size_t(c)];
        // The size that goes into the totals is that of the converted cell, not of the stored one,
        // so the header agrees with what is written.
        if (!out.empty()) {
            return std::string_view(out[i].constData(), std::size_t(out[i].size()));
        }
        return store.bytesAt(c, slotList[i]);
    };

    // One pass over the cells, in row order: the header goes first with room for its totals, which
    // are counted while the rows are written and filled in at the end.
    std::vector<quint64> values(fields.size(), 0);
    std::vector<quint64> bytes(fields.size(), 0);
    // Nine bytes are the most a number or a string's head can take. A low estimate does no harm
    // beyond a call to grow.
    std::size_t estimate = 64 + fields.size() * 64 + slotList.size() * (std::size_t(columns) * 9 + 10);
    for (int c = 0; c < columns; ++c) {
        if (store.slotCount() != 0 &&
            (store.kind(c) == StorageKind::Text || store.kind(c) == StorageKind::Bytes)) {
            // The column's bytes are shared out by the part of its rows that go: 1000 bytes in 100
            // slots with 20 rows sent count as 200. The condition above keeps the division from
            // having a zero divisor.
            estimate += std::size_t(double(store.columnBytes(c)) * double(slotList.size()) /
                                    double(store.slotCount()));
        }
    }
    PacketWriterImpl w(estimate);
    w.array(7);
    w.text(std::string_view(kPacketSignature));
    w.unsignedInt(kPacketVersion);
    w.unsignedInt(quint64(kind));
    w.unsignedInt(quint64(slotList.size()));
    w.array(quint64(fields.size()));
    std::vector<std::size_t> totalsAt(fields.size());
    for (std::size_t c = 0; c < fields.size(); ++c) {
        totalsAt[c] = packetWriteField(w, fields[c], 0, 0, true);
    }
    w.array(quint64(keyFields.size()));
    for (int k : keyFields) {
        w.unsignedInt(quint64(k));
    }
    w.array(quint64(slotList.size()));
    for (std::size_t i = 0; i < slotList.size(); ++i) {
        const ColumnStore::Slot s = slotList[i];
        // The slots of a delta lie scattered over the store: start loading the next ones early,
        // their cells eight slots ahead and the text bytes those cells point to four ahead.
        if (delta) {
            auto wholeSlot = [&](std::size_t k) {
                // A modified row with a narrow mask has few cells read, so loading its whole slot
                // would be wasted. Rows of other statuses, or with all bits set, are read entire.
                return status[k] != DeltaStatus::Modified || k >= compareColumns.size() ||
                       ~compareColumns[k] == 0;
            };
            if (i + 8 < slotList.size() && wholeSlot(i + 8)) {
                store.prefetchSlot(slotList[i + 8]);
            }
            if (i + 4 < slotList.size() && wholeSlot(i + 4)) {
                store.prefetchSlotBytes(slotList[i + 4]);
            }
        }
        const bool modified = delta && status[i] == DeltaStatus::Modified;
        // Without a mask for this row all bits are set, so each column is compared with the
        // original.
        const std::uint64_t compare =
            modified && i < compareColumns.size() ? compareColumns[i] : ~std::uint64_t(0);
        w.array(quint64(columns + (withStatus ? 2 : 0)));
        if (withStatus) {
            w.unsignedInt(quint64(status[i]));
            w.unsignedInt(recordIds[i]);
        }
        for (int c = 0; c < columns; ++c) {
            // A clear bit says that the column didn't change, and it's believed without looking at
            // the cells: with a mask of 5, columns 0 and 2 are compared and column 1 goes out as
            // unchanged. Whoever makes the mask must set the bit of every changed column, or the
            // change isn't sent. Columns from 64 on have no bit and are always compared.
            if (modified && ((c < 64 && ((compare >> c) & 1) == 0) ||
                             ColumnStore::sameCell(store, c, slotList[i - 1], store, c, s))) {
                w.undefined();
                continue;
            }
            if (store.isNull(c, s)) {
                w.null();
                continue;
            }
            // Reached only for cells that hold a value, which is the count the decoder makes in
            // m_seenValues.
            ++values[std::size_t(c)];
            switch (store.kind(c)) {
            case StorageKind::Int32:
                w.integer(store.int32At(c, s));
                break;
            case StorageKind::Int64:
                w.integer(store.int64At(c, s));
                break;
            case StorageKind::Double:
                w.real(store.doubleAt(c, s));
                break;
            case StorageKind::Bool:
                w.boolean(store.boolAt(c, s));
                break;
            case StorageKind::Text: {
                const std::string_view text = store.bytesAt(c, s);
                bytes[std::size_t(c)] += text.size();
                w.text(text);
                break;
            }
            case StorageKind::Bytes: {
                const std::string_view raw = cellBytes(c, i);
                bytes[std::size_t(c)] += raw.size();
                w.bytes(raw);
                break;
            }
            }
        }
    }
    for (std::size_t c = 0; c < fields.size(); ++c) {
        // The totals are known only now. The positions were taken while the header was written and
        // still hold, because the writer has only added bytes after them.
        w.patchUnsigned32(totalsAt[c], values[c]);
        w.patchUnsigned32(totalsAt[c] + 5, bytes[c]);
    }
    return w.take();
}

namespace {

// The storages in which a stream's values came, per field.
enum PacketStreamWritten : quint8 { kPsInteger = 1, kPsReal = 2, kPsBoolean = 4, kPsText = 8, kPsBytes = 16 };

} // namespace

class DataPacketStream::Impl final
{
public:
    // The rows are kept in pieces of about this size, so that a long run never copies what it
    // wrote as it grows, and the pieces of one packet are the heap's to give to the next.
    static constexpr std::size_t kPieceBytes = std::size_t(4) << 20;

    Impl(std::size_t fieldCount, std::size_t estimate)
        : rows(std::min(std::max<std::size_t>(estimate, 64), kPieceBytes + kPieceBytes / 4))
        , values(fieldCount, 0)
        , bytes(fieldCount, 0)
        , written(fieldCount, 0)
    {}

    // The rows written, in their pieces.
    std::vector<QByteArray> allPieces()
    {
        std::vector<QByteArray> all = std::move(pieces);
        pieces.clear();
        // The piece being written goes last, so the order of the rows is kept. There is always at
        // least this one, even if empty. The stream can't take more rows after it.
        all.push_back(rows.take());
        return all;
    }
    // The same as one text.
    static QByteArray joined(const std::vector<QByteArray> &parts)
    {
        if (parts.size() == 1) {
            // A single piece is returned sharing its buffer, with no copy of the rows.
            return parts.front();
        }
        std::size_t total = 0;
        for (const QByteArray &part : parts) {
            total += std::size_t(part.size());
        }
        PacketWriterImpl whole(total);
        for (const QByteArray &part : parts) {
            whole.raw(std::string_view(part.constData(), std::size_t(part.size())));
        }
        return whole.take();
    }

    // The rows again, each value in its field's storage (see the class).
    QByteArray converted(const QByteArray &from, const std::vector<FieldDef> &fields);

    PacketWriterImpl rows; // the piece being written; with the fields first, the whole packet
    std::vector<QByteArray> pieces;
    // Per field, the values that aren't null, and in bytes the size of its strings: the totals
    // that go into the header.
    std::vector<quint64> values;
    std::vector<quint64> bytes;
    std::vector<quint8> written; // per field, the storages its values came in
    std::size_t rowCount = 0;

    // With the fields first: they, where the counts and totals go, and where the last row began
    // (a row taken back is read again to take its values out of the totals).
    bool fieldsFirst = false;
    std::vector<FieldDef> defs;
    std::size_t countAt = 0;
    std::size_t rowsAt = 0;
    std::vector<std::size_t> totalsAt;
    // Set by beginRow when the fields come first; dropRow reads from here and cuts here.
    std::size_t rowStart = 0;
};

namespace {

// The storages a field takes as they are.
quint8 packetStreamTakes(FieldType type)
{
    // Needs a type for which storageKindOf gives a storage. Both widths of integer answer with the
    // same bit, as they are written alike.
    switch (*storageKindOf(type)) {
    case StorageKind::Int32:
    case StorageKind::Int64:
        return kPsInteger;
    case StorageKind::Double:
        return kPsReal;
    case StorageKind::Bool:
        return kPsBoolean;
    case StorageKind::Text:
        return kPsText;
    case StorageKind::Bytes:
        return kPsBytes;
    }
    return 0;
}

// One item of the rows a stream wrote: its major type, its argument (a length for strings, the
// bits for a float) and, for strings, its bytes.
struct PacketStreamItem
{
    int major = 0;
    int extra = 0;
    quint64 value = 0;
    std::string_view data;
};

PacketStreamItem packetStreamRead(const char *&p)
{
    PacketStreamItem item;
    // Moves p past one item and leaves it on the next. p has to stand on the head of an item that
    // PacketWriterImpl wrote; where the rows end is for the caller to know, by counting rows and
    // fields or by comparing with the end. The bytes 43 61 62 63 give major type 2, a length of 3
    // and a view of the three bytes after the head.
    const auto first = static_cast<unsigned char>(*p++);
    item.major = first >> 5;
    item.extra = first & 0x1F;
    int length = 0;
    if (item.extra < 24) {
        item.value = quint64(item.extra);
    } else if (item.extra <= 27) {
        length = 1 << (item.extra - 24);
    }
    if (item.major == 7) {
        // null, false and true stand alone; a float (0xFB) has its eight bytes
        length = item.extra == 27 ? 8 : 0;
        item.value = item.extra == 27 ? 0 : item.value;
    }
    for (int i = 0; i < length; ++i) {
        item.value = (item.value << 8) | static_cast<unsigned char>(*p++);
    }
    if (item.major == 2 || item.major == 3) {
        // The view points into the buffer being read and lasts no longer than it. An array's head
        // has no such step: its elements are left as the next items.
        item.data = std::string_view(p, std::size_t(item.value));
        p += item.value;
    }
    return item;
}

} // namespace

QByteArray DataPacketStream::Impl::converted(const QByteArray &from, const std::vector<FieldDef> &fields)
{
    // Converted numbers may take more room as text than they did before, so a quarter is added to
    // the size of the rows.
    PacketWriterImpl out(std::size_t(from.size()) + from.size() / 4 + 64);
    std::vector<quint8> takes(fields.size());
    for (std::size_t c = 0; c < fields.size(); ++c) {
        takes[c] = packetStreamTakes(fields[c].type);
        // The bytes are counted anew, because numbers turned into text now have a size. The counts
        // of values stay as they are: a null remains null and a value remains a value.
        bytes[c] = 0;
    }
    const char *p = from.constData();
    for (std::size_t r = 0; r < rowCount; ++r) {
        packetStreamRead(p); // the row's array, as it was
        out.array(quint64(fields.size()));
        for (std::size_t c = 0; c < fields.size(); ++c) {
            const PacketStreamItem item = packetStreamRead(p);
            const quint8 take = takes[c];
            double number = 0;
            QByteArray text;
            switch (item.major) {
            case 0:
            case 1: {
                // For major type 1 the argument n stands for -1 - n, undoing
                // PacketWriterImpl::integer.
                const qint64 integer = item.major == 0 ? qint64(item.value) : -1 - qint64(item.value);
                if (take == kPsInteger) {
                    out.integer(integer);
                    // Here and in the other finished cases continue goes on to the next field.
                    // Only numbers that still need another storage leave the switch and reach the
                    // code after it.
                    continue;
                }
                number = double(integer);
                text = QByteArray::number(integer);
                break;
            }
            case 2:
            case 3:
                // Strings are never parsed into numbers. They can only go as they are to a Text or
                // Bytes field.
                if (take != kPsText && take != kPsBytes) {
                    throw std::logic_error("a data packet stream with a text for a field of numbers");
                }
                bytes[c] += item.data.size();
                if (take == kPsText) {
                    out.text(item.data);
                } else {
                    out.bytes(item.data);
                }
                continue;
            case 7:
                // 22, 21 and 27 are the low five bits of F6 (null), F5 (true) and FB (a double).
                if (item.extra == 22) {
                    out.null();
                    continue;
                }
                if (item.extra != 27) {
                    if (take != kPsBoolean) {
                        throw std::logic_error("a data packet stream with a Boolean for another field");
                    }
                    out.boolean(item.extra == 21);
                    continue;
                }
                std::memcpy(&number, &item.value, sizeof number);
                // The shortest digits that read back as the same double, so 0.1 becomes the text
                // 0.1 and nothing is lost.
                text = QByteArray::number(number, 'g', QLocale::FloatingPointShortest);
                break;
            default:
                throw std::logic_error("a data packet stream reading what it did not write");
            }
            // An integer or a number for a field of another storage.
            if (take == kPsReal) {
                out.real(number);
            } else if (take == kPsText || take == kPsBytes) {
                bytes[c] += std::size_t(text.size());
                const std::string_view view(text.constData(), std::size_t(text.size()));
                if (take == kPsText) {
                    out.text(view);
                } else {
                    out.bytes(view);
                }
            } else {
                // Left for numbers that can't go into the field: a real for an integer field,
                // since nothing is rounded here, and any number for a Boolean one.
                throw std::logic_error("a data packet stream with a number for a field that takes none");
            }
        }
    }
    return out.take();
}

DataPacketStream::DataPacketStream(std::size_t fieldCount, std::size_t estimate)
    : m_impl(std::make_unique<Impl>(fieldCount, estimate))
{}

DataPacketStream::~DataPacketStream() = default;

DataPacketStream::DataPacketStream(const std::vector<FieldDef> &fields, const std::vector<int> &keyFields,
                                   std::size_t estimate)
    : m_impl(std::make_unique<Impl>(fields.size(), 64))
{
    // encode converts nested cells to suit the packet's kind and this class has no such step, so a
    // DataSet field is refused before anything is written.
    for (const FieldDef &f : fields) {
        if (f.type == FieldType::DataSet) {
            throw std::logic_error("a data packet stream with nested rows");
        }
    }
    Impl &d = *m_impl;
    d.fieldsFirst = true;
    d.defs = fields;
    // Replaces the small writer made by Impl: in this mode header and rows share one buffer, so
    // the estimate is not limited to the size of a piece.
    d.rows = PacketWriterImpl(std::max<std::size_t>(estimate, 64 + fields.size() * 64));
    PacketWriterImpl &w = d.rows;
    w.array(7);
    w.text(std::string_view(kPacketSignature));
    w.unsignedInt(kPacketVersion);
    w.unsignedInt(quint64(PacketKind::Data));
    // The number of rows isn't known yet, so five bytes are left for it. finish later puts the
    // shortest form in their place.
    d.countAt = w.unsigned32Slot();
    w.array(quint64(fields.size()));
    for (const FieldDef &f : fields) {
        d.totalsAt.push_back(packetWriteField(w, f, 0, 0, true));
    }
    w.array(quint64(keyFields.size()));
    for (int k : keyFields) {
        w.unsignedInt(quint64(k));
    }
    d.rowsAt = w.array32Slot();
}

char *DataPacketStream::bytesRoom(int field, std::size_t size)
{
    // Only for a stream that began with its fields. The caller must fill all size bytes before the
    // next call, which may move the buffer; the totals count them from now on.
    if (!m_impl->fieldsFirst) {
        throw std::logic_error("bytes in place in a data packet stream without its fields");
    }
    ++m_impl->values[std::size_t(field)];
    m_impl->bytes[std::size_t(field)] += size;
    m_impl->written[std::size_t(field)] |= kPsBytes;
    return m_impl->rows.bytesRoom(size);
}

void DataPacketStream::dropRow()
{
    Impl &d = *m_impl;
    // Only the row begun last can be taken back, and once: rowStart isn't moved to the row before,
    // so another beginRow has to come first. The storages noted in written stay as they are.
    if (!d.fieldsFirst || d.rowCount == 0) {
        throw std::logic_error("a row taken back from a data packet stream without its fields or rows");
    }
    // The row's values, as many as were written: each but a null counted one, a string its bytes.
    const char *p = d.rows.data() + d.rowStart;
    const char *const end = d.rows.data() + d.rows.size();
    packetStreamRead(p); // the row's array
    // The row may be unfinished, so the loop stops at the end of what was written as well as after
    // the last field.
    for (std::size_t c = 0; c < d.values.size() && p < end; ++c) {
        const PacketStreamItem item = packetStreamRead(p);
        if (item.major == 7 && item.extra == 22) {
            continue;
        }
        --d.values[c];
        if (item.major == 2 || item.major == 3) {
            // For a string the item's argument is its length, the amount that text, bytes or
            // bytesRoom added.
            d.bytes[c] -= item.value;
        }
    }
    d.rows.truncate(d.rowStart);
    --d.rowCount;
}

QByteArray DataPacketStream::finish()
{
    Impl &d = *m_impl;
    if (!d.fieldsFirst) {
        throw std::logic_error("a data packet stream finished without its fields");
    }
    for (std::size_t c = 0; c < d.defs.size(); ++c) {
        // Rows already stand behind a fixed header, so a value in another storage isn't converted
        // here as it is in the other finish; it raises instead.
        if ((d.written[c] & ~packetStreamTakes(d.defs[c].type)) != 0) {
            throw std::logic_error(
                "a data packet stream with its fields first took a value in another storage");
        }
        // The positions refer to the buffer as it was written, so all patches must be made before
        // the header is moved below.
        d.rows.patchUnsigned32(d.totalsAt[c], d.values[c]);
        d.rows.patchUnsigned32(d.totalsAt[c] + 5, d.bytes[c]);
    }
    if (d.rowCount > 0xFFFFFFFFull) {
        d.rows.patchUnsigned32(d.countAt, d.rowCount); // refused there with its message
    }
    // The row count and the rows' array head in their shortest forms, as the codec writes them:
    // what stands before the rows moves up to them (a few hundred bytes, never the rows), and the
    // packet starts that much later in its buffer.
    QByteArray packet = d.rows.take();
    char *data = packet.data();
    char count[9];
    char head[9];
    const std::size_t countBytes = PacketWriterImpl::headAt(count, 0, d.rowCount);
    const std::size_t headBytes = PacketWriterImpl::headAt(head, 4, d.rowCount);
    const std::size_t rowsStart = d.rowsAt + 5;
    const std::size_t middleStart = d.countAt + 5;
    // Both slots are five bytes and may shrink. For 300 rows each head takes 3, so the part
    // between them moves up 2 bytes and the start of the packet 2 + 2 = 4; for 5 rows each takes 1
    // and the start moves 8. The rows stay in place.
    const std::size_t middleTo = rowsStart - headBytes - (d.rowsAt - middleStart);
    std::memcpy(data + rowsStart - headBytes, head, headBytes);
    // The ranges overlap, hence memmove. It has to precede the copy of the count, which may land
    // on bytes where this middle part stood.
    std::memmove(data + middleTo, data + middleStart, d.rowsAt - middleStart);
    std::memcpy(data + middleTo - countBytes, count, countBytes);
    const std::size_t shift = middleTo - countBytes - d.countAt;
    // What stands before the count moves last, up against it. The first shift bytes are then left
    // over and are removed from the front.
    std::memmove(data + shift, data, d.countAt);
    packet.remove(0, qsizetype(shift));
    return packet;
}

void DataPacketStream::beginRow()
{
    // With the fields first there's a single buffer, since the positions to be patched and the
    // moves in finish refer to it. Otherwise a full piece is closed here, between rows, so that no
    // row is split over two.
    if (m_impl->fieldsFirst) {
        m_impl->rowStart = m_impl->rows.size();
    } else if (m_impl->rows.size() >= Impl::kPieceBytes) {
        m_impl->pieces.push_back(m_impl->rows.take());
        m_impl->rows = PacketWriterImpl(Impl::kPieceBytes + Impl::kPieceBytes / 4);
    }
    // The array's head promises one item per field. The caller has to follow with exactly that
    // many calls, in the order of the fields; nothing here counts them.
    m_impl->rows.array(quint64(m_impl->values.size()));
    ++m_impl->rowCount;
}

void DataPacketStream::null()
{
    // Takes no field, because a null adds nothing to the totals or to the storages; it only fills
    // the place of the next value.
    m_impl->rows.null();
}

void DataPacketStream::integer(int field, qint64 value)
{
    // field serves the totals and the note of the storage and doesn't place the value, which goes
    // wherever the row has got to. The other calls that write a value work in the same way.
    ++m_impl->values[std::size_t(field)];
    m_impl->written[std::size_t(field)] |= kPsInteger;
    m_impl->rows.integer(value);
}

void DataPacketStream::real(int field, double value)
{
    ++m_impl->values[std::size_t(field)];
    m_impl->written[std::size_t(field)] |= kPsReal;
    m_impl->rows.real(value);
}

void DataPacketStream::boolean(int field, bool value)
{
    ++m_impl->values[std::size_t(field)];
    m_impl->written[std::size_t(field)] |= kPsBoolean;
    m_impl->rows.boolean(value);
}

void DataPacketStream::text(int field, std::string_view utf8)
{
    ++m_impl->values[std::size_t(field)];
    m_impl->written[std::size_t(field)] |= kPsText;
    m_impl->bytes[std::size_t(field)] += utf8.size();
    m_impl->rows.text(utf8);
}

void DataPacketStream::bytes(int field, std::string_view raw)
{
    ++m_impl->values[std::size_t(field)];
    m_impl->written[std::size_t(field)] |= kPsBytes;
    m_impl->bytes[std::size_t(field)] += raw.size();
    m_impl->rows.bytes(raw);
}

std::size_t DataPacketStream::rowCount() const
{
    return m_impl->rowCount;
}

QByteArray DataPacketStream::finish(const std::vector<FieldDef> &fields, const std::vector<int> &keyFields)
{
    // A stream that began with its fields already has its header, so both arguments are left
    // aside.
    if (m_impl->fieldsFirst) {
        return finish();
    }
    if (fields.size() != m_impl->values.size()) {
        throw std::logic_error("a data packet stream finished with another number of fields");
    }
    for (const FieldDef &f : fields) {
        if (f.type == FieldType::DataSet) {
            throw std::logic_error("a data packet stream with nested rows");
        }
    }
    std::vector<QByteArray> rows = m_impl->allPieces();
    for (std::size_t c = 0; c < fields.size(); ++c) {
        // One field with a value in a storage it doesn't take is enough to have all rows
        // rewritten, for instance integers written for a Double field. The rows are converted
        // once, for all fields together, so the loop ends there. It must happen before the header
        // is written, because converted changes the byte totals.
        if ((m_impl->written[c] & ~packetStreamTakes(fields[c].type)) != 0) {
            rows = {m_impl->converted(Impl::joined(rows), fields)};
            break;
        }
    }
    std::size_t total = 0;
    for (const QByteArray &piece : rows) {
        total += std::size_t(piece.size());
    }
    PacketWriterImpl w(64 + fields.size() * 64 + total);
    w.array(7);
    w.text(std::string_view(kPacketSignature));
    w.unsignedInt(kPacketVersion);
    w.unsignedInt(quint64(PacketKind::Data));
    w.unsignedInt(quint64(m_impl->rowCount));
    w.array(quint64(fields.size()));
    for (std::size_t c = 0; c < fields.size(); ++c) {
        // The totals in the five-byte form that DataPacket::encode leaves for them.
        const std::size_t at = packetWriteField(w, fields[c], 0, 0, true);
        w.patchUnsigned32(at, m_impl->values[c]);
        w.patchUnsigned32(at + 5, m_impl->bytes[c]);
    }
    w.array(quint64(keyFields.size()));
    for (int k : keyFields) {
        w.unsignedInt(quint64(k));
    }
    w.array(quint64(m_impl->rowCount));
    for (QByteArray &piece : rows) {
        w.raw(std::string_view(piece.constData(), std::size_t(piece.size())));
        // Each piece is let go once copied, so the rows aren't held twice in full until the end.
        piece = QByteArray();
    }
    return w.take();
}

QByteArray DataPacket::encodeReconcile(const std::vector<FieldDef> &fields,
                                       const std::vector<ReconcileEntry> &entries)
{
    std::size_t estimate = 64 + fields.size() * 48;
    for (const ReconcileEntry &e : entries) {
        // A UTF-16 unit takes at most three bytes in UTF-8, hence the factor; a pair of units
        // takes four.
        estimate += 48 + std::size_t(e.message.size() + e.context.size()) * 3 + std::size_t(e.nested.size());
    }
    PacketWriterImpl w(estimate);
    w.array(7);
    w.text(std::string_view(kPacketSignature));
    w.unsignedInt(kPacketVersion);
    w.unsignedInt(quint64(PacketKind::Reconcile));
    w.unsignedInt(quint64(entries.size()));
    w.array(quint64(fields.size()));
    for (const FieldDef &f : fields) {
        // No cells follow, so the totals are written as 0 at once, and checkTotals requires just
        // that.
        packetWriteField(w, f, 0, 0);
    }
    // A reconcile packet has no key, but the element must be there: the reader goes by position.
    w.array(0);
    w.array(quint64(entries.size()));
    // The refusals of one cause repeat their texts: each is converted once.
    struct Repeated
    {
        QString text;
        QByteArray utf8;
        std::string_view of(const QString &value)
        {
            // A shared buffer settles the matter without comparing characters; otherwise equal
            // contents do. The view returned holds until the next call on the same object, so the
            // text is written out at once. At first both members are empty, which is right for an
            // empty text.
            if (!value.isSharedWith(text) && value != text) {
                text = value;
                utf8 = value.toUtf8();
            }
            return std::string_view(utf8.constData(), std::size_t(utf8.size()));
        }
    };
    Repeated message;
    Repeated context;
    for (const ReconcileEntry &e : entries) {
        Q_ASSERT(e.status != DeltaStatus::Original);
        const bool nested = e.nestedField >= 0;
        // Four items or six, by whether the entry answers for nested rows; readReconcileRow tells
        // the two apart by this length.
        w.array(nested ? 6 : 4);
        w.unsignedInt(quint64(e.status));
        w.unsignedInt(e.recordId);
        w.text(message.of(e.message));
        w.text(context.of(e.context));
        if (nested) {
            w.unsignedInt(quint64(e.nestedField));
            w.bytes(std::string_view(e.nested.constData(), std::size_t(e.nested.size())));
        }
    }
    return w.take();
}

QByteArray DataPacket::withServerValues(const QByteArray &reconcile, const QByteArray &values)
{
    // A reconcile packet always starts with the one-byte head of its array of seven.
    if (values.isEmpty() || reconcile.isEmpty() || quint8(reconcile.at(0)) != 0x87) {
        return reconcile;
    }
    PacketWriterImpl w(std::size_t(reconcile.size() + values.size()) + 16);
    w.array(8);
    // Only the head changes, from 87 to 88; the seven elements are copied behind it without
    // decoding, and the values follow as a byte string for readServerValues.
    w.raw(std::string_view(reconcile.constData() + 1, std::size_t(reconcile.size() - 1)));
    w.bytes(std::string_view(values.constData(), std::size_t(values.size())));
    return w.take();
}

PacketContent DataPacket::decode(const QByteArray &bytes)
{
    PacketDecoderImpl decoder(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    return decoder.run();
}

PacketContent DataPacket::decode(const QByteArray &bytes, ColumnStore &spare)
{
    PacketDecoderImpl decoder(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    // The store is used only if the packet fits the conditions in readFields; it must outlive the
    // run.
    decoder.setSpare(&spare);
    return decoder.run();
}

namespace {

PacketContent packetDecodeCell(std::string_view cell)
{
    // The cell's bytes are borrowed for the time of the decoding, so the caller has to keep them
    // in place until this returns.
    return DataPacket::decode(QByteArray::fromRawData(cell.data(), qsizetype(cell.size())));
}

// The picked of a packet with change log that hold its current rows (wantCurrent) or its original
// ones.
std::vector<ColumnStore::Slot> packetLoggedSlots(const PacketContent &content, bool wantCurrent)
{
    std::vector<ColumnStore::Slot> picked;
    for (std::size_t r = 0; r < content.status.size(); ++r) {
        const DeltaStatus st = content.status[r];
        // Unchanged rows belong to both pictures. With the statuses Unchanged, Original, Modified,
        // Deleted and Inserted in slots 0 to 4, the current rows are 0, 2 and 4 and the original
        // ones 0, 1 and 3.
        const bool current =
            st == DeltaStatus::Unchanged || st == DeltaStatus::Modified || st == DeltaStatus::Inserted;
        const bool original =
            st == DeltaStatus::Unchanged || st == DeltaStatus::Original || st == DeltaStatus::Deleted;
        if (wantCurrent ? current : original) {
            // Status r belongs to slot r, as the decoder closes one slot for each row it reads.
            picked.push_back(ColumnStore::Slot(r));
        }
    }
    return picked;
}

} // namespace

QByteArray DataPacket::nestedCurrent(std::string_view cell)
{
    const PacketContent content = packetDecodeCell(cell);
    if (content.kind != PacketKind::Logged) {
        return QByteArray(cell.data(), qsizetype(cell.size()));
    }
    // Goes through encode again as plain data, which calls back here for DataSet cells further
    // down, so no change log is left at any level.
    return encode(PacketKind::Data, content.fields, content.keyFields, content.rows,
                  packetLoggedSlots(content, true));
}

QByteArray DataPacket::nestedOriginal(std::string_view cell)
{
    const PacketContent content = packetDecodeCell(cell);
    // Without a change log there is only one picture of the rows, so the cell is returned as a
    // copy of its own bytes.
    if (content.kind != PacketKind::Logged) {
        return QByteArray(cell.data(), qsizetype(cell.size()));
    }
    return encode(PacketKind::Data, content.fields, content.keyFields, content.rows,
                  packetLoggedSlots(content, false));
}

QByteArray DataPacket::nestedDelta(std::string_view originalCell, std::string_view currentCell)
{
    const PacketContent current = packetDecodeCell(currentCell);
    std::vector<ColumnStore::Slot> picked;
    std::vector<DeltaStatus> status;
    std::vector<quint64> ids;
    if (current.kind == PacketKind::Logged) {
        for (std::size_t r = 0; r < current.status.size(); ++r) {
            // Keeping the order of the log leaves each Modified right behind its Original, as
            // encode requires. Unchanged rows are left out, and the record numbers are those of
            // the log.
            if (current.status[r] != DeltaStatus::Unchanged) {
                picked.push_back(ColumnStore::Slot(r));
                status.push_back(current.status[r]);
                ids.push_back(current.recordIds[r]);
            }
        }
        return encode(PacketKind::Delta, current.fields, current.keyFields, current.rows, picked, status,
                      ids);
    }
    // No change log: the original rows all go and the current ones all come.
    std::vector<StorageKind> kinds;
    for (int c = 0; c < current.rows.columnCount(); ++c) {
        kinds.push_back(current.rows.kind(c));
    }
    ColumnStore both(kinds);
    if (!originalCell.empty()) {
        const PacketContent original = packetDecodeCell(originalCell);
        const std::vector<ColumnStore::Slot> originals = original.kind == PacketKind::Logged
                                                             ? packetLoggedSlots(original, false)
                                                             : std::vector<ColumnStore::Slot>();
        // A logged original gives the rows picked above. A plain one gives all its slots:
        // originals is then empty, and the loop takes i itself as the slot.
        const ColumnStore::Slot count = original.kind == PacketKind::Logged
                                            ? ColumnStore::Slot(originals.size())
                                            : original.rows.slotCount();
        // The store was made with the column kinds of the current rows, so the old rows are joined
        // to it only when both field lists agree.
        if (original.fields == current.fields) {
            for (ColumnStore::Slot i = 0; i < count; ++i) {
                picked.push_back(both.appendSlotFrom(original.rows, originals.empty() ? i : originals[i]));
                status.push_back(DeltaStatus::Deleted);
                // With no log there are no record numbers to keep, so they are given in order of
                // entry: two old rows get 0 and 1, and three new ones get 2, 3 and 4.
                ids.push_back(ids.size());
            }
        }
    }
    // The deleted rows were placed first and the inserted ones follow. An empty original cell
    // gives a delta of inserted rows alone.
    for (ColumnStore::Slot i = 0; i < current.rows.slotCount(); ++i) {
        picked.push_back(both.appendSlotFrom(current.rows, i));
        status.push_back(DeltaStatus::Inserted);
        ids.push_back(ids.size());
    }
    return encode(PacketKind::Delta, current.fields, current.keyFields, both, picked, status, ids);
}

} // namespace cardo
