-- The posting run's kept month-end figures. A month posted before them has no mark in
-- qoGLTutup and is read from its documents.
CREATE TABLE IF NOT EXISTS qoGLTutup (
  Periode  INT          NOT NULL,
  Nama     VARCHAR(40)  NOT NULL,
  PRIMARY KEY (Nama, Periode),
  KEY IX_qoGLTutup_Periode (Periode)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

CREATE TABLE IF NOT EXISTS qoINLStockTutup (
  Periode  INT            NOT NULL,
  IdMBrg   INT            NOT NULL,
  Sumber   TINYINT        NOT NULL,
  Qty      BIGINT         NOT NULL DEFAULT 0,
  QtyReal  BIGINT         NOT NULL DEFAULT 0,
  Total    DECIMAL(23,4)  NOT NULL DEFAULT 0,
  PRIMARY KEY (Periode, IdMBrg, Sumber),
  KEY IX_qoINLStockTutup_Brg (IdMBrg, Periode)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

CREATE TABLE IF NOT EXISTS qoINLStockTutupId (
  Periode  INT          NOT NULL,
  Tabel    VARCHAR(40)  NOT NULL,
  IdAwal   INT          NOT NULL,
  PRIMARY KEY (Periode, Tabel)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

CREATE TABLE IF NOT EXISTS qoKBSaldoAkhir (
  Periode INT NOT NULL,
  Jenis CHAR(1) NOT NULL,
  IdMRef INT NOT NULL,
  Jml DECIMAL(50,14) NOT NULL DEFAULT 0,
  PRIMARY KEY (Periode, Jenis, IdMRef)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

CREATE TABLE IF NOT EXISTS qoARSaldoAkhirCust (
  Periode INT NOT NULL,
  IdMCust INT NOT NULL,
  JmlDP DECIMAL(50,14) NOT NULL DEFAULT 0,
  JmlPiut DECIMAL(50,14) NOT NULL DEFAULT 0,
  PRIMARY KEY (Periode, IdMCust),
  KEY ix_IdMCust (IdMCust, Periode)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

CREATE TABLE IF NOT EXISTS qoARTRefTutup (
  Periode INT NOT NULL,
  JenisTRef CHAR(1) NOT NULL,
  IdTRef INT NOT NULL,
  IdMCust INT NOT NULL,
  IdMCurrency INT NOT NULL,
  TglTRef DATETIME NOT NULL,
  TglJT DATETIME NOT NULL,
  JmlBayar DECIMAL(30,4) NOT NULL,
  TglBayar DATETIME NULL DEFAULT NULL,
  Saldo DECIMAL(30,4) NOT NULL,
  PRIMARY KEY (Periode, JenisTRef, IdTRef)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

CREATE TABLE IF NOT EXISTS qoAPSaldoAkhirSup (
  Periode INT NOT NULL,
  IdMSup INT NOT NULL,
  JmlDP DECIMAL(50,14) NOT NULL DEFAULT 0,
  JmlDPDef DECIMAL(50,14) NOT NULL DEFAULT 0,
  JmlHut DECIMAL(50,14) NOT NULL DEFAULT 0,
  JmlHutDef DECIMAL(50,14) NOT NULL DEFAULT 0,
  PRIMARY KEY (Periode, IdMSup),
  KEY ix_IdMSup (IdMSup, Periode)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

CREATE TABLE IF NOT EXISTS qoGLLSaldoAkhir (
  Periode       INT            NOT NULL,
  Jenis         CHAR(1)        NOT NULL,
  IdMPrk        INT            NOT NULL,
  IdMJenisPrk   INT            NOT NULL,
  PeriodeAwal   INT            NOT NULL,
  PeriodeAkhir  INT            NOT NULL,
  Jml           DECIMAL(38,4)  NOT NULL DEFAULT 0,
  PRIMARY KEY (Periode, Jenis, IdMPrk, IdMJenisPrk)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

CREATE TABLE IF NOT EXISTS qoAPTRefTutup LIKE qoARTRefTutup;
ALTER TABLE qoAPTRefTutup CHANGE COLUMN IF EXISTS IdMCust IdMSup INT NOT NULL;
