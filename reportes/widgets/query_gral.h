#pragma once

#include "foundation/vela_client_data_set.h"
#include "ui/forms/base_grid_lectura.h"

#include <QStringList>

#include <vector>

class QPlainTextEdit;
class QPushButton;

namespace cardo {

class DmReportes;

// "Consultas por SQL": one SELECT typed by the user, run on the company's database by the server and
// shown in a read-only grid; the statements run while the screen is open make a history, and a
// statement can be saved to and read from a ".SQL" file. The client refuses what is plainly not a
// single SELECT; the server decides the rest (one read-only statement under right 133, with caps on
// rows, bytes and time).
class QueryGral final : public BaseGridLectura
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 5005402;
    static constexpr int kDerecho = 133;
    static constexpr int kDerechoCamposConfidenciales = 268;

    explicit QueryGral(DmReportes &dm, QWidget *parent = nullptr);
    // The grid lets go of the screen's own data set before it goes.
    ~QueryGral() override;
    static QString clase() { return QStringLiteral("QueryGral"); }

    QPlainTextEdit *memo() const { return m_memo; }
    QPushButton *ejecutaBtn() const { return m_ejecuta; }
    QPushButton *guardaBtn() const { return m_guarda; }
    QPushButton *abreBtn() const { return m_abre; }
    QPushButton *nuevoBtn() const { return m_nuevo; }
    QPushButton *anteriorBtn() const { return m_anterior; }
    QPushButton *siguienteBtn() const { return m_siguiente; }
    VelaClientDataSet &cdsQueryGeneral() { return m_query; }
    const std::vector<QStringList> &historia() const { return m_lista; }
    int listaActiva() const { return m_activa; }

    // The client's own refusal of a statement, or the empty text when it may be sent.
    static QString rechazo(const QString &texto);

    void ejecuta();
    void nuevoSQL();
    void guarda();
    void abre();
    void anterior();
    void siguiente();

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    bool puedeAgregar(QString &mensaje) const override;
    bool puedeBorrar(QString &mensaje) const override;
    bool puedeModificar(QString &mensaje) const override;

private:
    // Validates and runs the statement; false when the client refused it.
    bool corre();
    void agregaHistoria();
    void muestra(int indice);
    void actualizaFlechas();
    QStringList lineasMemo() const;

    DmReportes &m_dm;
    VelaClientDataSet m_query;
    QString m_sql;
    std::vector<QStringList> m_lista;
    int m_activa = -1;
    bool m_sumatoria = false;
    QPlainTextEdit *m_memo;
    QPushButton *m_guarda;
    QPushButton *m_abre;
    QPushButton *m_nuevo;
    QPushButton *m_ejecuta;
    QPushButton *m_siguiente;
    QPushButton *m_anterior;
};

} // namespace cardo
