#include "server_api/recursos/lista_ascii.h"

#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/field.h"

namespace cardo {

QStringList ListaAscii::renglonesDeTexto(const QString &texto)
{
    QStringList renglones;
    qsizetype inicio = 0;
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto.at(i);
        if (c != u'\r' && c != u'\n') {
            continue;
        }
        renglones.append(texto.mid(inicio, i - inicio));
        if (c == u'\r' && i + 1 < n && texto.at(i + 1) == u'\n') {
            ++i;
        }
        inicio = i + 1;
    }
    if (inicio < n) {
        renglones.append(texto.mid(inicio));
    }
    return renglones;
}

OleVariant ListaAscii::paquete(const QStringList &renglones)
{
    for (qsizetype i = 0; i < renglones.size(); ++i) {
        if (renglones.at(i).size() > kAnchoRenglon) {
            throw Error(
                QString::fromUtf8("El renglón %1 del archivo tiene %2 caracteres; un renglón no puede "
                                  "tener más de %3. No se envió el archivo.")
                    .arg(i + 1)
                    .arg(renglones.at(i).size())
                    .arg(kAnchoRenglon));
        }
    }
    ClientDataSet lineas;
    lineas.addFieldDef({QStringLiteral("Renglon"), FieldType::String, kAnchoRenglon});
    lineas.createDataSet();
    Field &renglon = lineas.field(QStringLiteral("Renglon"));
    for (const QString &texto : renglones) {
        lineas.append();
        renglon.setAsString(texto);
        lineas.post();
    }
    lineas.mergeChangeLog();
    return OleVariant::fromByteArray(lineas.data());
}

} // namespace cardo
