-- The registered terminals (TERMINAL of the system database) that belong to each of the company's
-- terminal groups; a deleted group takes its terminals' rows with it.

CREATE TABLE TERM_GPO (
    TE_CODIGO INTEGER NOT NULL,
    GP_CODIGO VARCHAR(6) NOT NULL REFERENCES GRUPOTERM (GP_CODIGO) ON DELETE CASCADE,
    PRIMARY KEY (TE_CODIGO, GP_CODIGO)
);
