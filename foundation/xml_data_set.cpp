#include "foundation/xml_data_set.h"

#include "foundation/client_data_set.h"
#include "foundation/date_time.h"
#include "foundation/error.h"
#include "foundation/field.h"

#include <QDateTime>

namespace cardo {

namespace {

struct XdsTipo
{
    FieldType tipo;
    const char *xml;
};

constexpr XdsTipo kXdsTipos[] = {
    {FieldType::SmallInt, "i2"},     {FieldType::Integer, "i4"},        {FieldType::AutoInc, "i4"},
    {FieldType::Word, "i4"},         {FieldType::LargeInt, "i8"},       {FieldType::Float, "r8"},
    {FieldType::Currency, "r8"},     {FieldType::BCD, "fixed"},         {FieldType::FMTBcd, "fixed"},
    {FieldType::Date, "date"},       {FieldType::DateTime, "dateTime"}, {FieldType::TimeStamp, "dateTime"},
    {FieldType::Time, "time"},       {FieldType::Boolean, "boolean"},   {FieldType::Blob, "bin.hex"},
    {FieldType::Graphic, "bin.hex"}, {FieldType::Bytes, "bin.hex"},     {FieldType::VarBytes, "bin.hex"},
};

QString xdsTipoXml(FieldType tipo)
{
    for (const XdsTipo &t : kXdsTipos) {
        if (t.tipo == tipo) {
            return QLatin1String(t.xml);
        }
    }
    return QStringLiteral("string");
}

FieldType xdsTipoCampo(const QString &xml)
{
    for (const XdsTipo &t : kXdsTipos) {
        if (xml.compare(QLatin1String(t.xml), Qt::CaseInsensitive) == 0) {
            return t.tipo;
        }
    }
    return FieldType::String;
}

bool xdsEsTexto(FieldType tipo)
{
    return xdsTipoXml(tipo) == QLatin1String("string");
}

} // namespace

XmlDataPacket xmlDeDataSet(ClientDataSet &ds)
{
    XmlDataPacket xml;
    for (int i = 0; i < ds.fieldCount(); ++i) {
        const Field &f = ds.fieldAt(i);
        const bool texto = xdsEsTexto(f.dataType());
        xml.fields.push_back(
            {f.fieldName(), xdsTipoXml(f.dataType()), texto ? (f.size() > 0 ? f.size() : 4096) : 0});
    }
    const int actual = ds.recNo();
    for (ds.first(); !ds.eof(); ds.next()) {
        std::vector<std::optional<QString>> fila;
        fila.reserve(std::size_t(ds.fieldCount()));
        for (int i = 0; i < ds.fieldCount(); ++i) {
            const Field &f = ds.fieldAt(i);
            if (f.isNull()) {
                fila.emplace_back(std::nullopt);
                continue;
            }
            const QString tipo = xml.fields[std::size_t(i)].type;
            if (tipo == QLatin1String("date")) {
                fila.emplace_back(f.asDateTime().toQDate().toString(QStringLiteral("yyyyMMdd")));
            } else if (tipo == QLatin1String("dateTime")) {
                fila.emplace_back(
                    f.asDateTime().toQDateTime().toString(QStringLiteral("yyyyMMdd'T'HH:mm:ss")));
            } else if (tipo == QLatin1String("time")) {
                fila.emplace_back(f.asDateTime().toQDateTime().toString(QStringLiteral("HH:mm:ss")));
            } else if (tipo == QLatin1String("boolean")) {
                fila.emplace_back(f.asBoolean() ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
            } else if (tipo == QLatin1String("r8") || tipo == QLatin1String("fixed")) {
                fila.emplace_back(QString::number(f.asFloat(), 'g', 17));
            } else if (tipo == QLatin1String("bin.hex")) {
                fila.emplace_back(QString::fromLatin1(f.value().toByteArray().toHex()));
            } else if (tipo.startsWith(u'i')) {
                fila.emplace_back(QString::number(f.asLargeInt()));
            } else {
                fila.emplace_back(f.asString());
            }
        }
        xml.rows.push_back(std::move(fila));
    }
    if (actual > 0) {
        ds.setRecNo(actual);
    }
    return xml;
}

void xmlADataSet(const XmlDataPacket &xml, ClientDataSet &ds)
{
    ClientDataSet nuevo;
    for (const XmlPacketField &campo : xml.fields) {
        const FieldType tipo = xdsTipoCampo(campo.type);
        nuevo.addFieldDef({campo.name, tipo, tipo == FieldType::String ? std::max(1, campo.width) : 0});
    }
    nuevo.createDataSet();
    // The rows are the file's, not changes of the user: no change log is kept.
    nuevo.setLogChanges(false);
    int renglon = 0;
    for (const auto &fila : xml.rows) {
        ++renglon;
        nuevo.append();
        for (std::size_t i = 0; i < fila.size() && i < xml.fields.size(); ++i) {
            if (!fila[i]) {
                continue;
            }
            Field &f = nuevo.fieldAt(int(i));
            const QString &texto = *fila[i];
            const QString &tipo = xml.fields[i].type;
            bool ok = true;
            if (tipo == QLatin1String("date")) {
                const QDate d = QDate::fromString(texto, QStringLiteral("yyyyMMdd"));
                ok = d.isValid();
                if (ok) {
                    f.setAsDateTime(DateTime::fromQDate(d));
                }
            } else if (tipo == QLatin1String("dateTime")) {
                const QDateTime d = QDateTime::fromString(texto, QStringLiteral("yyyyMMdd'T'HH:mm:ss"));
                ok = d.isValid();
                if (ok) {
                    f.setAsDateTime(DateTime::fromQDateTime(d));
                }
            } else if (tipo == QLatin1String("boolean")) {
                ok = texto.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 ||
                     texto.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0;
                if (ok) {
                    f.setAsBoolean(texto.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0);
                }
            } else if (tipo == QLatin1String("r8") || tipo == QLatin1String("fixed")) {
                const double v = texto.toDouble(&ok);
                if (ok) {
                    f.setAsFloat(v);
                }
            } else if (tipo.startsWith(u'i')) {
                const qint64 v = texto.toLongLong(&ok);
                if (ok) {
                    f.setAsLargeInt(v);
                }
            } else if (tipo == QLatin1String("bin.hex")) {
                f.setValue(OleVariant::fromByteArray(QByteArray::fromHex(texto.toLatin1())));
            } else {
                f.setAsString(texto);
            }
            if (!ok) {
                throw ValidationError(
                    QStringLiteral("Renglón %1: el valor '%2' no es válido para el campo %3")
                        .arg(renglon)
                        .arg(texto.left(40), xml.fields[i].name));
            }
        }
        nuevo.post();
    }
    ds.setData(nuevo.data());
}

} // namespace cardo
