#include "foundation/data_packet.h"

#include "foundation/data_set_error.h"
#include "foundation/date_time.h"

#include <QCborStreamReader>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace cardo {

namespace {

constexpr char kPacketSignature[] = "CardoDP";
constexpr quint64 kPacketVersion = 1;
constexpr qsizetype kPacketMaxNameBytes = 1024;
constexpr qsizetype kPacketMaxMessageBytes = 1 << 20;
constexpr quint64 kPacketMaxFieldSize = quint64(1) << 30;
constexpr quint64 kPacketFlagRequired = 1;
constexpr quint64 kPacketFlagReadOnly = 2;
constexpr int kPacketMaxDepth = 16;

// Reads one packet with the streaming reader. Every step checks the type it needs before it asks
// the reader for a value, so that nothing in the bytes can reach an assertion of the reader, and
// every length is checked against what the remaining bytes could hold.
class PacketDecoderImpl
{
public:
    explicit PacketDecoderImpl(const QByteArray &bytes, int depth = 0)
        : m_bytes(bytes), m_reader(bytes), m_depth(depth)
    {
    }

    PacketContent run()
    {
        PacketContent out;
        enterArray(7, "el paquete");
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
        const quint64 rowCount = readUnsigned("el número de renglones");
        if (rowCount > quint64(m_bytes.size())) {
            fail(QStringLiteral("el número de renglones excede el tamaño del paquete"));
        }

        readFields(out, rowCount);
        readKey(out);

        const quint64 rows = enterArrayAnyLength("los renglones");
        if (rows != rowCount) {
            fail(QStringLiteral("el número de renglones no coincide con el encabezado"));
        }
        const bool delta = out.kind == PacketKind::Delta || out.kind == PacketKind::Logged;
        if (delta || out.kind == PacketKind::Reconcile) {
            out.status.reserve(std::size_t(rowCount));
            out.recordIds.reserve(std::size_t(rowCount));
        }
        for (quint64 r = 0; r < rowCount; ++r) {
            if (out.kind == PacketKind::Reconcile) {
                readReconcileRow(out);
            } else {
                readRow(out, r, rowCount, delta);
            }
        }
        if (delta && !out.status.empty() && out.status.back() == DeltaStatus::Original) {
            fail(QStringLiteral("falta el renglón modificado después de su original"));
        }
        leave("los renglones");
        leave("el paquete");
        if (m_reader.lastError() != QCborError::NoError) {
            fail(m_reader.lastError().toString());
        }
        if (m_reader.currentOffset() != m_bytes.size()) {
            fail(QStringLiteral("hay datos después del final del paquete"));
        }
        checkTotals(out);
        return out;
    }

private:
    [[noreturn]] void fail(const QString &what) const
    {
        throw DataSetError(QStringLiteral("El paquete de datos está dañado: %1 (posición %2)")
                               .arg(what)
                               .arg(m_reader.currentOffset()));
    }

    [[noreturn]] void failExpected(const char *what)
    {
        if (m_reader.lastError() != QCborError::NoError) {
            fail(QStringLiteral("se esperaba %1; %2")
                     .arg(QString::fromUtf8(what), m_reader.lastError().toString()));
        }
        if (!m_reader.isValid()) {
            fail(QStringLiteral("se esperaba %1; el paquete termina antes").arg(QString::fromUtf8(what)));
        }
        fail(QStringLiteral("se esperaba %1").arg(QString::fromUtf8(what)));
    }

    void enterArray(quint64 length, const char *what)
    {
        if (enterArrayAnyLength(what) != length) {
            failExpected(what);
        }
    }

    quint64 enterArrayAnyLength(const char *what)
    {
        if (!m_reader.isArray() || !m_reader.isLengthKnown()) {
            failExpected(what);
        }
        const quint64 length = m_reader.length();
        // Each element takes at least one byte.
        if (length > quint64(m_bytes.size() - m_reader.currentOffset())) {
            fail(QStringLiteral("longitud imposible en %1").arg(QString::fromUtf8(what)));
        }
        if (!m_reader.enterContainer()) {
            failExpected(what);
        }
        return length;
    }

    void leave(const char *what)
    {
        if (m_reader.hasNext() || !m_reader.leaveContainer()) {
            failExpected(what);
        }
    }

    quint64 readUnsigned(const char *what)
    {
        if (!m_reader.isUnsignedInteger()) {
            failExpected(what);
        }
        const quint64 v = m_reader.toUnsignedInteger();
        m_reader.next();
        return v;
    }

    QString readShortText(const char *what) { return readText(what, kPacketMaxNameBytes); }

    QString readText(const char *what, qsizetype maxBytes)
    {
        if (!m_reader.isString() || !m_reader.isLengthKnown() || m_reader.length() > quint64(maxBytes)) {
            failExpected(what);
        }
        QString text;
        for (;;) {
            auto chunk = m_reader.readString();
            if (chunk.status == QCborStreamReader::Error) {
                failExpected(what);
            }
            if (chunk.status == QCborStreamReader::EndOfString) {
                break;
            }
            text += chunk.data;
        }
        return text;
    }

    void readFields(PacketContent &out, quint64 rowCount)
    {
        const quint64 count = enterArrayAnyLength("la lista de campos");
        if (count == 0) {
            fail(QStringLiteral("el paquete no tiene campos"));
        }
        QHash<QString, int> names;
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
            def.name = readShortText("el nombre de un campo");
            if (def.name.isEmpty()) {
                fail(QStringLiteral("un campo no tiene nombre"));
            }
            const QString key = def.name.toCaseFolded();
            if (names.contains(key)) {
                fail(QStringLiteral("el campo '%1' está repetido").arg(def.name));
            }
            names.insert(key, int(i));
            const quint64 type = readUnsigned("el tipo de un campo");
            const std::optional<StorageKind> kind =
                type <= 255 ? storageKindOf(FieldType(std::uint8_t(type))) : std::nullopt;
            if (!kind) {
                fail(QStringLiteral("el campo '%1' tiene un tipo desconocido").arg(def.name));
            }
            def.type = FieldType(std::uint8_t(type));
            const quint64 size = readUnsigned("el tamaño de un campo");
            if (size > kPacketMaxFieldSize) {
                fail(QStringLiteral("el campo '%1' tiene un tamaño imposible").arg(def.name));
            }
            def.size = int(size);
            const quint64 flags = readUnsigned("los atributos de un campo");
            if (flags > (kPacketFlagRequired | kPacketFlagReadOnly)) {
                fail(QStringLiteral("el campo '%1' tiene atributos desconocidos").arg(def.name));
            }
            def.required = (flags & kPacketFlagRequired) != 0;
            def.readOnly = (flags & kPacketFlagReadOnly) != 0;
            const quint64 values = readUnsigned("el número de valores de un campo");
            const quint64 bytes = readUnsigned("el número de bytes de un campo");
            if (values > rowCount || bytes > quint64(m_bytes.size())) {
                fail(QStringLiteral("los totales del campo '%1' exceden el tamaño del paquete").arg(def.name));
            }
            if (bytes != 0 && *kind != StorageKind::Text && *kind != StorageKind::Bytes) {
                fail(QStringLiteral("el campo '%1' declara bytes sin ser texto").arg(def.name));
            }
            if ((parts == 7) != (def.type == FieldType::DataSet)) {
                fail(QStringLiteral("el campo '%1' no describe bien sus renglones anidados").arg(def.name));
            }
            if (parts == 7) {
                def.nestedFields = readNestedFields(m_depth + 1);
            }
            leave("la descripción de un campo");
            out.fields.push_back(def);
            kinds.push_back(*kind);
            m_valueCounts.push_back(values);
            m_byteCounts.push_back(std::size_t(bytes));
        }
        leave("la lista de campos");
        // Nothing is reserved beyond what the remaining bytes could hold: a row takes at least a
        // byte for its array and one per value, and the texts' bytes are all in the packet.
        const quint64 remaining = quint64(m_bytes.size() - m_reader.currentOffset());
        const bool withStatus = out.kind == PacketKind::Delta || out.kind == PacketKind::Logged;
        const quint64 perRow = out.kind == PacketKind::Reconcile ? 5 : count + (withStatus ? 3 : 1);
        if (rowCount > remaining / perRow) {
            fail(QStringLiteral("el número de renglones excede el tamaño del paquete"));
        }
        quint64 allBytes = 0;
        for (std::size_t b : m_byteCounts) {
            allBytes += b;
        }
        if (allBytes > remaining) {
            fail(QStringLiteral("los bytes declarados exceden el tamaño del paquete"));
        }
        out.rows = ColumnStore(kinds);
        out.rows.reserve(out.kind == PacketKind::Reconcile ? 0 : std::size_t(rowCount), m_byteCounts);
        m_seenValues.assign(std::size_t(count), 0);
    }

    // The fields of a DataSet field's nested rows: their descriptions, whose totals say nothing here.
    std::vector<FieldDef> readNestedFields(int depth)
    {
        if (depth > kPacketMaxDepth) {
            fail(QStringLiteral("demasiados niveles de renglones anidados"));
        }
        const quint64 count = enterArrayAnyLength("los campos anidados");
        if (count == 0) {
            fail(QStringLiteral("los renglones anidados no tienen campos"));
        }
        std::vector<FieldDef> fields;
        QHash<QString, int> names;
        for (quint64 i = 0; i < count; ++i) {
            const quint64 parts = enterArrayAnyLength("la descripción de un campo");
            if (parts != 6 && parts != 7) {
                failExpected("la descripción de un campo");
            }
            FieldDef def;
            def.name = readShortText("el nombre de un campo");
            const QString key = def.name.toCaseFolded();
            if (def.name.isEmpty() || names.contains(key)) {
                fail(QStringLiteral("un campo anidado no tiene nombre o está repetido"));
            }
            names.insert(key, int(i));
            const quint64 type = readUnsigned("el tipo de un campo");
            if (type > 255 || !storageKindOf(FieldType(std::uint8_t(type)))) {
                fail(QStringLiteral("el campo '%1' tiene un tipo desconocido").arg(def.name));
            }
            def.type = FieldType(std::uint8_t(type));
            const quint64 size = readUnsigned("el tamaño de un campo");
            if (size > kPacketMaxFieldSize) {
                fail(QStringLiteral("el campo '%1' tiene un tamaño imposible").arg(def.name));
            }
            def.size = int(size);
            const quint64 flags = readUnsigned("los atributos de un campo");
            if (flags > (kPacketFlagRequired | kPacketFlagReadOnly)) {
                fail(QStringLiteral("el campo '%1' tiene atributos desconocidos").arg(def.name));
            }
            def.required = (flags & kPacketFlagRequired) != 0;
            def.readOnly = (flags & kPacketFlagReadOnly) != 0;
            readUnsigned("el número de valores de un campo");
            readUnsigned("el número de bytes de un campo");
            if ((parts == 7) != (def.type == FieldType::DataSet)) {
                fail(QStringLiteral("el campo '%1' no describe bien sus renglones anidados").arg(def.name));
            }
            if (parts == 7) {
                def.nestedFields = readNestedFields(depth + 1);
            }
            leave("la descripción de un campo");
            fields.push_back(std::move(def));
        }
        leave("los campos anidados");
        return fields;
    }

    // A DataSet cell just read: a whole packet of the kind its row calls for, with the field's
    // nested fields.
    void checkNestedCell(const ColumnStore &store, int col, const FieldDef &def, PacketKind kind, bool changes)
    {
        const std::string_view cell = store.bytesAt(col, store.slotCount());
        const QByteArray bytes = QByteArray::fromRawData(cell.data(), qsizetype(cell.size()));
        PacketKind got = PacketKind::Data;
        std::vector<FieldDef> fields;
        try {
            PacketDecoderImpl nested(bytes, m_depth + 1);
            if (m_depth + 1 > kPacketMaxDepth) {
                nested.fail(QStringLiteral("demasiados niveles de renglones anidados"));
            }
            PacketContent content = nested.run();
            got = content.kind;
            fields = std::move(content.fields);
        } catch (const DataSetError &e) {
            fail(QStringLiteral("los renglones anidados del campo '%1' están dañados: %2").arg(def.name, e.message()));
        }
        bool kindOk = false;
        switch (kind) {
        case PacketKind::Data: kindOk = got == PacketKind::Data; break;
        case PacketKind::Delta: kindOk = got == (changes ? PacketKind::Delta : PacketKind::Data); break;
        case PacketKind::Logged: kindOk = got == PacketKind::Data || got == PacketKind::Logged; break;
        case PacketKind::Reconcile: break;
        }
        if (!kindOk || fields != def.nestedFields) {
            fail(QStringLiteral("los renglones anidados del campo '%1' no son los que declara").arg(def.name));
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
            if (f >= out.fields.size()) {
                fail(QStringLiteral("la llave nombra un campo que no existe"));
            }
            out.keyFields.push_back(int(f));
        }
        leave("la llave");
    }

    void readReconcileRow(PacketContent &out)
    {
        enterArray(4, "un renglón de errores");
        const quint64 status = readUnsigned("el estado de un renglón");
        if (status < 2 || status > 4) {
            fail(QStringLiteral("estado de renglón desconocido"));
        }
        out.status.push_back(DeltaStatus(status));
        out.recordIds.push_back(readUnsigned("el número de un renglón"));
        out.messages.push_back(readText("el mensaje de un error", kPacketMaxMessageBytes));
        out.contexts.push_back(readText("el contexto de un error", kPacketMaxMessageBytes));
        leave("un renglón de errores");
    }

    void readRow(PacketContent &out, quint64 row, quint64 rowCount, bool delta)
    {
        const std::size_t fieldCount = out.fields.size();
        enterArray(fieldCount + (delta ? 2 : 0), "un renglón");
        bool modified = false;
        bool changes = false;
        if (delta) {
            const quint64 status = readUnsigned("el estado de un renglón");
            if (status < (out.kind == PacketKind::Logged ? 0u : 1u) || status > 4) {
                fail(QStringLiteral("estado de renglón desconocido"));
            }
            const auto s = DeltaStatus(status);
            const bool afterOriginal = !out.status.empty() && out.status.back() == DeltaStatus::Original;
            if ((s == DeltaStatus::Modified) != afterOriginal) {
                fail(QStringLiteral("un renglón modificado debe seguir a su original"));
            }
            out.status.push_back(s);
            out.recordIds.push_back(readUnsigned("el número de un renglón"));
            if (s == DeltaStatus::Modified && out.recordIds.back() != out.recordIds[out.recordIds.size() - 2]) {
                fail(QStringLiteral("un renglón modificado debe llevar el número de su original"));
            }
            changes = s == DeltaStatus::Modified || s == DeltaStatus::Inserted;
            modified = s == DeltaStatus::Modified && out.kind == PacketKind::Delta;
            if (modified && out.unchanged.empty()) {
                out.unchanged.assign(std::size_t(rowCount) * fieldCount, false);
            }
        }
        ColumnStore &store = out.rows;
        for (std::size_t c = 0; c < fieldCount; ++c) {
            const int col = int(c);
            if (m_reader.isNull()) {
                store.appendNull(col);
                m_reader.next();
                continue;
            }
            if (m_reader.isUndefined()) {
                if (!modified) {
                    failExpected("un valor");
                }
                out.unchanged[std::size_t(row) * fieldCount + c] = true;
                store.appendNull(col);
                m_reader.next();
                continue;
            }
            ++m_seenValues[c];
            const FieldDef &def = out.fields[c];
            switch (store.kind(col)) {
            case StorageKind::Int32: {
                const qint64 v = readInteger(def);
                qint64 low = std::numeric_limits<std::int32_t>::min();
                qint64 high = std::numeric_limits<std::int32_t>::max();
                if (def.type == FieldType::SmallInt) {
                    low = -32768;
                    high = 32767;
                } else if (def.type == FieldType::Word) {
                    low = 0;
                    high = 65535;
                }
                if (v < low || v > high) {
                    fail(QStringLiteral("valor fuera de rango en el campo '%1'").arg(def.name));
                }
                store.appendInt32(col, std::int32_t(v));
                break;
            }
            case StorageKind::Int64: store.appendInt64(col, readInteger(def)); break;
            case StorageKind::Double: store.appendDouble(col, readDouble(def)); break;
            case StorageKind::Bool:
                if (!m_reader.isBool()) {
                    failField(def, "un valor booleano");
                }
                store.appendBool(col, m_reader.toBool());
                m_reader.next();
                break;
            case StorageKind::Text:
                if (!m_reader.isString()) {
                    failField(def, "un texto");
                }
                readChunks(store, col, def);
                break;
            case StorageKind::Bytes:
                if (!m_reader.isByteArray()) {
                    failField(def, "una cadena de bytes");
                }
                readChunks(store, col, def);
                if (def.type == FieldType::DataSet) {
                    checkNestedCell(store, col, def, out.kind, changes);
                }
                break;
            }
        }
        store.endSlot();
        leave("un renglón");
    }

    [[noreturn]] void failField(const FieldDef &def, const char *what)
    {
        if (m_reader.lastError() != QCborError::NoError || !m_reader.isValid()) {
            failExpected(what);
        }
        fail(QStringLiteral("se esperaba %1 en el campo '%2'").arg(QString::fromUtf8(what), def.name));
    }

    qint64 readInteger(const FieldDef &def)
    {
        qint64 v = 0;
        if (m_reader.isUnsignedInteger()) {
            const quint64 u = m_reader.toUnsignedInteger();
            if (u > quint64(std::numeric_limits<qint64>::max())) {
                fail(QStringLiteral("valor fuera de rango en el campo '%1'").arg(def.name));
            }
            v = qint64(u);
        } else if (m_reader.isNegativeInteger()) {
            // The magnitude of the negative number; 0 stands for 2^64 after wrapping.
            const quint64 magnitude = quint64(m_reader.toNegativeInteger());
            if (magnitude == 0 || magnitude > (quint64(1) << 63)) {
                fail(QStringLiteral("valor fuera de rango en el campo '%1'").arg(def.name));
            }
            v = -1 - qint64(magnitude - 1);
        } else {
            failField(def, "un número entero");
        }
        m_reader.next();
        return v;
    }

    double readDouble(const FieldDef &def)
    {
        double v = 0;
        if (m_reader.isDouble()) {
            v = m_reader.toDouble();
        } else if (m_reader.isFloat()) {
            v = double(m_reader.toFloat());
        } else if (m_reader.isFloat16()) {
            v = double(float(m_reader.toFloat16()));
        } else {
            failField(def, "un número");
        }
        if (!std::isfinite(v)) {
            fail(QStringLiteral("número no finito en el campo '%1'").arg(def.name));
        }
        if (isDateTimeType(def.type) && !DateTime(v).isValid()) {
            fail(QStringLiteral("fecha fuera de rango en el campo '%1'").arg(def.name));
        }
        m_reader.next();
        return v;
    }

    void readChunks(ColumnStore &store, int col, const FieldDef &def)
    {
        const std::size_t limit = m_byteCounts[std::size_t(col)];
        for (;;) {
            const qsizetype size = m_reader.currentStringChunkSize();
            if (size < 0) {
                failField(def, "un texto");
            }
            if (std::size_t(size) > limit - store.columnBytes(col)) {
                fail(QStringLiteral("el campo '%1' tiene más bytes que los declarados").arg(def.name));
            }
            char *dst = store.extendBytes(col, std::size_t(size));
            const auto result = m_reader.readStringChunk(dst, size);
            if (result.status == QCborStreamReader::Error) {
                failField(def, "un texto");
            }
            const std::size_t unused = std::size_t(size) - std::size_t(result.status == QCborStreamReader::Ok ? result.data : 0);
            if (unused != 0) {
                store.truncateBytes(col, unused);
            }
            if (result.status == QCborStreamReader::EndOfString) {
                break;
            }
        }
        store.finishBytes(col);
    }

    void checkTotals(const PacketContent &out) const
    {
        for (std::size_t c = 0; c < out.fields.size(); ++c) {
            const int col = int(c);
            const bool bytesKind =
                out.rows.kind(col) == StorageKind::Text || out.rows.kind(col) == StorageKind::Bytes;
            if (m_seenValues[c] != m_valueCounts[c] || (bytesKind && out.rows.columnBytes(col) != m_byteCounts[c])) {
                fail(QStringLiteral("los totales del campo '%1' no coinciden con sus valores").arg(out.fields[c].name));
            }
            if (out.rows.kind(col) == StorageKind::Text && !out.rows.textColumnIsValid(col)) {
                fail(QStringLiteral("el campo '%1' tiene texto que no es UTF-8 válido").arg(out.fields[c].name));
            }
        }
    }

    const QByteArray &m_bytes;
    QCborStreamReader m_reader;
    int m_depth = 0;
    std::vector<quint64> m_valueCounts;
    std::vector<std::size_t> m_byteCounts;
    std::vector<quint64> m_seenValues;
};

// Writes CBOR straight into one buffer sized from the header's totals: the generic stream writer
// goes through a device for every item, which costs several times the encoding itself.
class PacketWriterImpl
{
public:
    explicit PacketWriterImpl(std::size_t estimate) { m_out.resize(qsizetype(estimate)); }

    void array(quint64 length) { head(4, length); }
    void unsignedInt(quint64 value) { head(0, value); }
    void integer(qint64 value)
    {
        if (value >= 0) {
            head(0, quint64(value));
        } else {
            head(1, quint64(-1 - value));
        }
    }
    void real(double value)
    {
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

    QByteArray take()
    {
        m_out.resize(qsizetype(m_pos));
        return std::move(m_out);
    }

private:
    char *room(std::size_t n)
    {
        if (m_pos + n > std::size_t(m_out.size())) {
            m_out.resize(qsizetype(std::max(m_pos + n, std::size_t(m_out.size()) * 2)));
        }
        return m_out.data() + m_pos;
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

    void head(int major, quint64 value)
    {
        char *p = room(9);
        const char m = char(major << 5);
        if (value < 24) {
            p[0] = char(m | char(value));
            m_pos += 1;
        } else if (value <= 0xFF) {
            p[0] = char(m | 24);
            p[1] = char(value);
            m_pos += 2;
        } else if (value <= 0xFFFF) {
            p[0] = char(m | 25);
            putBigEndian(p + 1, value, 2);
            m_pos += 3;
        } else if (value <= 0xFFFFFFFFull) {
            p[0] = char(m | 26);
            putBigEndian(p + 1, value, 4);
            m_pos += 5;
        } else {
            p[0] = char(m | 27);
            putBigEndian(p + 1, value, 8);
            m_pos += 9;
        }
    }

    void string(int major, std::string_view data)
    {
        head(major, data.size());
        if (!data.empty()) {
            std::memcpy(room(data.size()), data.data(), data.size());
            m_pos += data.size();
        }
    }

    QByteArray m_out;
    std::size_t m_pos = 0;
};

} // namespace

namespace {

void packetWriteField(PacketWriterImpl &w, const FieldDef &f, quint64 values, quint64 bytes)
{
    const bool nested = f.type == FieldType::DataSet;
    w.array(nested ? 7 : 6);
    w.text(f.name);
    w.unsignedInt(quint64(f.type));
    w.unsignedInt(quint64(f.size < 0 ? 0 : f.size));
    w.unsignedInt(quint64((f.required ? kPacketFlagRequired : 0) | (f.readOnly ? kPacketFlagReadOnly : 0)));
    w.unsignedInt(values);
    w.unsignedInt(bytes);
    if (nested) {
        w.array(quint64(f.nestedFields.size()));
        for (const FieldDef &n : f.nestedFields) {
            packetWriteField(w, n, 0, 0);
        }
    }
}

} // namespace

QByteArray DataPacket::encode(PacketKind kind, const std::vector<FieldDef> &fields, const std::vector<int> &keyFields,
                              const ColumnStore &store, const std::vector<ColumnStore::Slot> &slotList,
                              const std::vector<DeltaStatus> &status, const std::vector<quint64> &recordIds)
{
    Q_ASSERT(kind != PacketKind::Reconcile);
    Q_ASSERT(int(fields.size()) == store.columnCount());
    const bool withStatus = kind == PacketKind::Delta || kind == PacketKind::Logged;
    const bool delta = kind == PacketKind::Delta;
    Q_ASSERT(!withStatus || (status.size() == slotList.size() && recordIds.size() == slotList.size()));
    const int columns = store.columnCount();

    // The nested rows of DataSet fields go out in the form the packet's kind calls for; a packet
    // with change log keeps the cells as they are.
    std::vector<std::vector<QByteArray>> nestedOut(fields.size());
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
                switch (status[i]) {
                case DeltaStatus::Modified:
                    out[i] = nestedDelta(store.isNull(c, slotList[i - 1]) ? std::string_view() : store.bytesAt(c, slotList[i - 1]), cell);
                    break;
                case DeltaStatus::Inserted: out[i] = nestedDelta(std::string_view(), cell); break;
                default: out[i] = nestedOriginal(cell); break;
                }
            }
        }
    }
    auto cellBytes = [&](int c, std::size_t i) {
        const std::vector<QByteArray> &out = nestedOut[std::size_t(c)];
        if (!out.empty()) {
            return std::string_view(out[i].constData(), std::size_t(out[i].size()));
        }
        return store.bytesAt(c, slotList[i]);
    };

    // The header's totals: values and bytes actually written per column.
    std::vector<quint64> values(fields.size(), 0);
    std::vector<quint64> bytes(fields.size(), 0);
    std::size_t estimate = 64 + fields.size() * 48;
    for (std::size_t i = 0; i < slotList.size(); ++i) {
        const ColumnStore::Slot s = slotList[i];
        const bool modified = delta && status[i] == DeltaStatus::Modified;
        for (int c = 0; c < columns; ++c) {
            if (store.isNull(c, s)) {
                continue;
            }
            if (modified && ColumnStore::sameCell(store, c, slotList[i - 1], store, c, s)) {
                continue;
            }
            ++values[std::size_t(c)];
            const StorageKind k = store.kind(c);
            if (k == StorageKind::Text || k == StorageKind::Bytes) {
                const std::size_t n = cellBytes(c, i).size();
                bytes[std::size_t(c)] += n;
                estimate += n;
            }
        }
        estimate += std::size_t(columns) * 9 + 10;
    }

    PacketWriterImpl w(estimate);
    w.array(7);
    w.text(std::string_view(kPacketSignature));
    w.unsignedInt(kPacketVersion);
    w.unsignedInt(quint64(kind));
    w.unsignedInt(quint64(slotList.size()));
    w.array(quint64(fields.size()));
    for (std::size_t c = 0; c < fields.size(); ++c) {
        packetWriteField(w, fields[c], values[c], bytes[c]);
    }
    w.array(quint64(keyFields.size()));
    for (int k : keyFields) {
        w.unsignedInt(quint64(k));
    }
    w.array(quint64(slotList.size()));
    for (std::size_t i = 0; i < slotList.size(); ++i) {
        const ColumnStore::Slot s = slotList[i];
        const bool modified = delta && status[i] == DeltaStatus::Modified;
        w.array(quint64(columns + (withStatus ? 2 : 0)));
        if (withStatus) {
            w.unsignedInt(quint64(status[i]));
            w.unsignedInt(recordIds[i]);
        }
        for (int c = 0; c < columns; ++c) {
            if (modified && ColumnStore::sameCell(store, c, slotList[i - 1], store, c, s)) {
                w.undefined();
                continue;
            }
            if (store.isNull(c, s)) {
                w.null();
                continue;
            }
            switch (store.kind(c)) {
            case StorageKind::Int32: w.integer(store.int32At(c, s)); break;
            case StorageKind::Int64: w.integer(store.int64At(c, s)); break;
            case StorageKind::Double: w.real(store.doubleAt(c, s)); break;
            case StorageKind::Bool: w.boolean(store.boolAt(c, s)); break;
            case StorageKind::Text: w.text(store.bytesAt(c, s)); break;
            case StorageKind::Bytes: w.bytes(cellBytes(c, i)); break;
            }
        }
    }
    return w.take();
}

QByteArray DataPacket::encodeReconcile(const std::vector<FieldDef> &fields, const std::vector<ReconcileEntry> &entries)
{
    std::size_t estimate = 64 + fields.size() * 48;
    for (const ReconcileEntry &e : entries) {
        estimate += 32 + std::size_t(e.message.size() + e.context.size()) * 3;
    }
    PacketWriterImpl w(estimate);
    w.array(7);
    w.text(std::string_view(kPacketSignature));
    w.unsignedInt(kPacketVersion);
    w.unsignedInt(quint64(PacketKind::Reconcile));
    w.unsignedInt(quint64(entries.size()));
    w.array(quint64(fields.size()));
    for (const FieldDef &f : fields) {
        packetWriteField(w, f, 0, 0);
    }
    w.array(0);
    w.array(quint64(entries.size()));
    for (const ReconcileEntry &e : entries) {
        Q_ASSERT(e.status != DeltaStatus::Original);
        w.array(4);
        w.unsignedInt(quint64(e.status));
        w.unsignedInt(e.recordId);
        w.text(e.message);
        w.text(e.context);
    }
    return w.take();
}

PacketContent DataPacket::decode(const QByteArray &bytes)
{
    PacketDecoderImpl decoder(bytes);
    return decoder.run();
}

namespace {

PacketContent packetDecodeCell(std::string_view cell)
{
    return DataPacket::decode(QByteArray::fromRawData(cell.data(), qsizetype(cell.size())));
}

// The picked of a packet with change log that hold its current rows (wantCurrent) or its original
// ones.
std::vector<ColumnStore::Slot> packetLoggedSlots(const PacketContent &content, bool wantCurrent)
{
    std::vector<ColumnStore::Slot> picked;
    for (std::size_t r = 0; r < content.status.size(); ++r) {
        const DeltaStatus st = content.status[r];
        const bool current = st == DeltaStatus::Unchanged || st == DeltaStatus::Modified || st == DeltaStatus::Inserted;
        const bool original = st == DeltaStatus::Unchanged || st == DeltaStatus::Original || st == DeltaStatus::Deleted;
        if (wantCurrent ? current : original) {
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
    return encode(PacketKind::Data, content.fields, content.keyFields, content.rows, packetLoggedSlots(content, true));
}

QByteArray DataPacket::nestedOriginal(std::string_view cell)
{
    const PacketContent content = packetDecodeCell(cell);
    if (content.kind != PacketKind::Logged) {
        return QByteArray(cell.data(), qsizetype(cell.size()));
    }
    return encode(PacketKind::Data, content.fields, content.keyFields, content.rows, packetLoggedSlots(content, false));
}

QByteArray DataPacket::nestedDelta(std::string_view originalCell, std::string_view currentCell)
{
    const PacketContent current = packetDecodeCell(currentCell);
    std::vector<ColumnStore::Slot> picked;
    std::vector<DeltaStatus> status;
    std::vector<quint64> ids;
    if (current.kind == PacketKind::Logged) {
        for (std::size_t r = 0; r < current.status.size(); ++r) {
            if (current.status[r] != DeltaStatus::Unchanged) {
                picked.push_back(ColumnStore::Slot(r));
                status.push_back(current.status[r]);
                ids.push_back(current.recordIds[r]);
            }
        }
        return encode(PacketKind::Delta, current.fields, current.keyFields, current.rows, picked, status, ids);
    }
    // No change log: the original rows all go and the current ones all come.
    std::vector<StorageKind> kinds;
    for (int c = 0; c < current.rows.columnCount(); ++c) {
        kinds.push_back(current.rows.kind(c));
    }
    ColumnStore both(kinds);
    if (!originalCell.empty()) {
        const PacketContent original = packetDecodeCell(originalCell);
        const std::vector<ColumnStore::Slot> originals =
            original.kind == PacketKind::Logged ? packetLoggedSlots(original, false) : std::vector<ColumnStore::Slot>();
        const ColumnStore::Slot count = original.kind == PacketKind::Logged ? ColumnStore::Slot(originals.size())
                                                                              : original.rows.slotCount();
        if (original.fields == current.fields) {
            for (ColumnStore::Slot i = 0; i < count; ++i) {
                picked.push_back(both.appendSlotFrom(original.rows, originals.empty() ? i : originals[i]));
                status.push_back(DeltaStatus::Deleted);
                ids.push_back(ids.size());
            }
        }
    }
    for (ColumnStore::Slot i = 0; i < current.rows.slotCount(); ++i) {
        picked.push_back(both.appendSlotFrom(current.rows, i));
        status.push_back(DeltaStatus::Inserted);
        ids.push_back(ids.size());
    }
    return encode(PacketKind::Delta, current.fields, current.keyFields, both, picked, status, ids);
}

} // namespace cardo
