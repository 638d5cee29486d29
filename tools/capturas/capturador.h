#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace cardo {

// Where the pictures of one run of the tool go, and what came of them.
class Capturador final
{
public:
    explicit Capturador(QString carpeta)
        : m_carpeta(std::move(carpeta))
    {}

    // Shows the widget, lets it lay itself out and saves it as <carpeta>/<nombre>.png.
    void guarda(QWidget &widget, const QString &nombre);

    const QStringList &escritas() const { return m_escritas; }
    const QStringList &fallidas() const { return m_fallidas; }

private:
    QString m_carpeta;
    QStringList m_escritas;
    QStringList m_fallidas;
};

// The screens of each group, pictured into the capturador. The server-backed groups start the
// stand-in server in process over a folder of their own.
void capturaBusquedas(Capturador &capturador);
void capturaPaginasSistema(Capturador &capturador);

} // namespace cardo
