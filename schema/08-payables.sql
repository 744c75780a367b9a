-- Payables: suppliers, supplier opening balances, payments, down payments and CN/DN of payables.
-- A live code or a live, non-blank document number is unique (KdLive, BuktiLive: NULL once deleted);
-- a blank number is left to the windows, which refuse one.

CREATE TABLE qoAPMSup (
  IdMSup                 INT NOT NULL AUTO_INCREMENT,
  KdMSup                 VARCHAR(100) NOT NULL DEFAULT '',
  NmMSup                 VARCHAR(255) NOT NULL DEFAULT '',
  Alamat                 VARCHAR(255) NOT NULL DEFAULT '',
  Kel                    VARCHAR(100) NOT NULL DEFAULT '',
  Kec                    VARCHAR(100) NOT NULL DEFAULT '',
  Kota                   VARCHAR(100) NOT NULL DEFAULT '',
  KodePos                VARCHAR(100) NOT NULL DEFAULT '',
  Phone1                 VARCHAR(100) NOT NULL DEFAULT '',
  Phone2                 VARCHAR(100) NOT NULL DEFAULT '',
  Email                  VARCHAR(100) NOT NULL DEFAULT '',
  AlamatSurat            TEXT NOT NULL DEFAULT '',
  AutoRefreshAlamatSurat TINYINT(1) NOT NULL DEFAULT 0,
  CP1                    VARCHAR(100) NOT NULL DEFAULT '',
  CP1Phone               VARCHAR(100) NOT NULL DEFAULT '',
  CP1Email               VARCHAR(100) NOT NULL DEFAULT '',
  CP2                    VARCHAR(100) NOT NULL DEFAULT '',
  CP2Phone               VARCHAR(100) NOT NULL DEFAULT '',
  CP2Email               VARCHAR(100) NOT NULL DEFAULT '',
  CaraBayar              INT NOT NULL DEFAULT 0,   -- 0 Tunai, 1 DP, 2 Hutang
  CaraBayarDPP           INT NOT NULL DEFAULT 0,
  CaraBayarTempo         INT NOT NULL DEFAULT 0,
  IdMCurrencyDefault     INT NOT NULL DEFAULT 0,
  IdMPrkHut              INT NOT NULL DEFAULT 0,
  IdMPrkDP               INT NOT NULL DEFAULT 0,
  IdMUserCreate          INT NOT NULL DEFAULT 0,
  TglCreate              DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  IdMUserUpdate          INT NOT NULL DEFAULT 0,
  TglUpdate              DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  Aktif                  TINYINT(1) NOT NULL DEFAULT 0,
  Hapus                  TINYINT(1) NOT NULL DEFAULT 0,
  Keterangan             VARCHAR(255) NOT NULL DEFAULT '',
  KdLive VARCHAR(100) AS (IF(Hapus = 0, KdMSup, NULL)) PERSISTENT,
  PRIMARY KEY (IdMSup),
  UNIQUE KEY UX_qoAPMSup_KdLive (KdLive),
  KEY idx_qoAPMSup_Kd (KdMSup, Hapus),
  KEY idx_qoAPMSup_Nm (NmMSup),
  KEY idx_qoAPMSup_Hapus (Hapus, Aktif),
  KEY idx_qoAPMSup_Currency (IdMCurrencyDefault),
  KEY idx_qoAPMSup_PrkHut (IdMPrkHut),
  KEY idx_qoAPMSup_PrkDP (IdMPrkDP)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- IsDP 1: an advance (a means of payment, kind S); IsDP 0: a payable (an open item, kind S).
CREATE TABLE qoAPTSASup (
  IdTSASup      INT NOT NULL AUTO_INCREMENT,
  IdMSup        INT NOT NULL DEFAULT 0,
  TglTSASup     DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  IsDP          TINYINT(1) NOT NULL DEFAULT 0,
  BuktiTSASup   VARCHAR(255) NOT NULL DEFAULT '',
  TglNota       DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  TglJT         DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  Jml           DECIMAL(19,4) NOT NULL DEFAULT 0,
  IdMCurrency   INT NOT NULL DEFAULT 0,
  Kurs          DECIMAL(19,6) NOT NULL DEFAULT 1,
  IdMUserCreate INT NOT NULL DEFAULT 0,
  TglCreate     DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  IdMUserUpdate INT NOT NULL DEFAULT 0,
  TglUpdate     DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  Hapus         TINYINT(1) NOT NULL DEFAULT 0,
  Keterangan    VARCHAR(255) NOT NULL DEFAULT '',
  BuktiLive VARCHAR(255) AS (IF(Hapus = 0 AND BuktiTSASup <> '', BuktiTSASup, NULL)) PERSISTENT,
  PRIMARY KEY (IdTSASup),
  UNIQUE KEY UX_qoAPTSASup_BuktiLive (BuktiLive),
  KEY idx_qoAPTSASup_Sup (IdMSup, Hapus, TglNota),
  KEY idx_qoAPTSASup_Bukti (BuktiTSASup, Hapus),
  KEY idx_qoAPTSASup_TglNota (TglNota),
  KEY idx_qoAPTSASup_Currency (IdMCurrency)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- Payment of payables (PBH).
CREATE TABLE qoAPTBHut (
  IdTBHut       INT NOT NULL AUTO_INCREMENT,
  BuktiTBHut    VARCHAR(255) NOT NULL DEFAULT '',
  TglTBHut      DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  IdMSup        INT NOT NULL DEFAULT 0,
  TotalNota     DECIMAL(19,4) NOT NULL DEFAULT 0,
  TotalBayar    DECIMAL(19,4) NOT NULL DEFAULT 0,
  IdMCurrency   INT NOT NULL DEFAULT 0,
  Kurs          DECIMAL(19,6) NOT NULL DEFAULT 1,
  IdMUserCreate INT NOT NULL DEFAULT 0,
  TglCreate     DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  IdMUserUpdate INT NOT NULL DEFAULT 0,
  TglUpdate     DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  CountEdit     INT NOT NULL DEFAULT 0,
  CountPrint    INT NOT NULL DEFAULT 0,
  Void          TINYINT(1) NOT NULL DEFAULT 0,
  Hapus         TINYINT(1) NOT NULL DEFAULT 0,
  Keterangan    VARCHAR(255) NOT NULL DEFAULT '',
  BuktiLive VARCHAR(255) AS (IF(Hapus = 0 AND BuktiTBHut <> '', BuktiTBHut, NULL)) PERSISTENT,
  PRIMARY KEY (IdTBHut),
  UNIQUE KEY UX_qoAPTBHut_BuktiLive (BuktiLive),
  KEY idx_qoAPTBHut_Bukti (BuktiTBHut, Hapus),
  KEY idx_qoAPTBHut_Tgl (TglTBHut),
  KEY idx_qoAPTBHut_Sup (IdMSup, Hapus, Void, TglTBHut),
  KEY idx_qoAPTBHut_Currency (IdMCurrency)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- Open items settled by a payment; JenisTRef S opening payable, T purchase, R return, K correction.
CREATE TABLE qoAPTBHutDI (
  IdTBHutDI   INT NOT NULL AUTO_INCREMENT,
  IdTBHut     INT NOT NULL DEFAULT 0,
  JenisTRef   CHAR(1) NOT NULL DEFAULT '',
  IdTRef      INT NOT NULL DEFAULT 0,
  Jml         DECIMAL(19,4) NOT NULL DEFAULT 0,
  Keterangan  VARCHAR(255) NOT NULL DEFAULT '',
  -- The payment's rate and the settled document's, as they stood when the payment was saved.
  Kurs        DECIMAL(19,6) NOT NULL DEFAULT 0,
  KursTRef    DECIMAL(19,6) NOT NULL DEFAULT 0,
  PRIMARY KEY (IdTBHutDI),
  KEY idx_qoAPTBHutDI_Hdr (IdTBHut),
  KEY idx_qoAPTBHutDI_Ref (JenisTRef, IdTRef)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- Means of a payment; JenisMRef K cash, B bank, G outgoing giro, S opening advance, D down payment.
CREATE TABLE qoAPTBHutDB (
  IdTBHutDB   INT NOT NULL AUTO_INCREMENT,
  IdTBHut     INT NOT NULL DEFAULT 0,
  JenisMRef   CHAR(1) NOT NULL DEFAULT '',
  IdMRef      INT NOT NULL DEFAULT 0,
  Jml         DECIMAL(19,4) NOT NULL DEFAULT 0,
  Keterangan  VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (IdTBHutDB),
  KEY idx_qoAPTBHutDB_Hdr (IdTBHut),
  KEY idx_qoAPTBHutDB_Ref (JenisMRef, IdMRef)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- Supplier down payment (PDP).
CREATE TABLE qoAPTDPSup (
  IdTDPSup      INT NOT NULL AUTO_INCREMENT,
  BuktiTDPSup   VARCHAR(100) NOT NULL DEFAULT '',
  TglTDPSup     DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  IdMSup        INT NOT NULL DEFAULT 0,
  Total         DECIMAL(19,4) NOT NULL DEFAULT 0,
  IdMCurrency   INT NOT NULL DEFAULT 0,
  Kurs          DECIMAL(19,6) NOT NULL DEFAULT 1,
  IdMUserCreate INT NOT NULL DEFAULT 0,
  TglCreate     DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  IdMUserUpdate INT NOT NULL DEFAULT 0,
  TglUpdate     DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  CountEdit     INT NOT NULL DEFAULT 0,
  CountPrint    INT NOT NULL DEFAULT 0,
  Void          TINYINT(1) NOT NULL DEFAULT 0,
  Hapus         TINYINT(1) NOT NULL DEFAULT 0,
  Keterangan    VARCHAR(255) NOT NULL DEFAULT '',
  BuktiLive VARCHAR(100) AS (IF(Hapus = 0 AND BuktiTDPSup <> '', BuktiTDPSup, NULL)) PERSISTENT,
  PRIMARY KEY (IdTDPSup),
  UNIQUE KEY UX_qoAPTDPSup_BuktiLive (BuktiLive),
  KEY idx_qoAPTDPSup_Bukti (BuktiTDPSup, Hapus),
  KEY idx_qoAPTDPSup_Tgl (TglTDPSup),
  KEY idx_qoAPTDPSup_Sup (IdMSup, Hapus, Void, TglTDPSup),
  KEY idx_qoAPTDPSup_Currency (IdMCurrency)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- Where a down payment's money came from: JenisMRef K cash account, B bank account. No note column.
CREATE TABLE qoAPTDPSupD (
  IdTDPSupD   INT NOT NULL AUTO_INCREMENT,
  IdTDPSup    INT NOT NULL DEFAULT 0,
  JenisMRef   CHAR(1) NOT NULL DEFAULT '',
  IdMRef      INT NOT NULL DEFAULT 0,
  Jml         DECIMAL(19,4) NOT NULL DEFAULT 0,
  PRIMARY KEY (IdTDPSupD),
  KEY idx_qoAPTDPSupD_Hdr (IdTDPSup),
  KEY idx_qoAPTDPSupD_Ref (JenisMRef, IdMRef)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- Payable correction, CN/DN (PKH); a positive TotalKoreksi raises the payable.
CREATE TABLE qoAPTKorHut (
  IdTKorHut     INT NOT NULL AUTO_INCREMENT,
  BuktiTKorHut  VARCHAR(255) NOT NULL DEFAULT '',
  TglTKorHut    DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  IdMSup        INT NOT NULL DEFAULT 0,
  TotalKoreksi  DECIMAL(19,4) NOT NULL DEFAULT 0,
  IdMCurrency   INT NOT NULL DEFAULT 0,
  Kurs          DECIMAL(19,6) NOT NULL DEFAULT 1,
  IdMUserCreate INT NOT NULL DEFAULT 0,
  TglCreate     DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  IdMUserUpdate INT NOT NULL DEFAULT 0,
  TglUpdate     DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  CountEdit     INT NOT NULL DEFAULT 0,
  CountPrint    INT NOT NULL DEFAULT 0,
  Void          TINYINT(1) NOT NULL DEFAULT 0,
  Hapus         TINYINT(1) NOT NULL DEFAULT 0,
  Keterangan    VARCHAR(255) NOT NULL DEFAULT '',
  BuktiLive VARCHAR(255) AS (IF(Hapus = 0 AND BuktiTKorHut <> '', BuktiTKorHut, NULL)) PERSISTENT,
  PRIMARY KEY (IdTKorHut),
  UNIQUE KEY UX_qoAPTKorHut_BuktiLive (BuktiLive),
  KEY idx_qoAPTKorHut_Bukti (BuktiTKorHut, Hapus),
  KEY idx_qoAPTKorHut_Tgl (TglTKorHut),
  KEY idx_qoAPTKorHut_Sup (IdMSup, Hapus, Void, TglTKorHut),
  KEY idx_qoAPTKorHut_Currency (IdMCurrency)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- Correction lines; IdMPrk 0 books to the IdMPrkKoreksiHutang setting account.
CREATE TABLE qoAPTKorHutD (
  IdTKorHutD  INT NOT NULL AUTO_INCREMENT,
  IdTKorHut   INT NOT NULL DEFAULT 0,
  IdMPrk      INT NOT NULL DEFAULT 0,
  JenisTRef   CHAR(1) NOT NULL DEFAULT '',
  IdTRef      INT NOT NULL DEFAULT 0,
  Jml         DECIMAL(19,4) NOT NULL DEFAULT 0,
  Keterangan  VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (IdTKorHutD),
  KEY idx_qoAPTKorHutD_Hdr (IdTKorHut),
  KEY idx_qoAPTKorHutD_Ref (JenisTRef, IdTRef),
  KEY idx_qoAPTKorHutD_Prk (IdMPrk)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- What is owed to each supplier and held with him at the end of a posted month, in document
-- and default currency, written by the posting run. Only suppliers with documents get a row;
-- the month's mark in qoGLTutup says they were written.
CREATE TABLE qoAPSaldoAkhirSup (
  Periode INT NOT NULL,
  IdMSup INT NOT NULL,
  JmlDP DECIMAL(50,14) NOT NULL DEFAULT 0,
  JmlDPDef DECIMAL(50,14) NOT NULL DEFAULT 0,
  JmlHut DECIMAL(50,14) NOT NULL DEFAULT 0,
  JmlHutDef DECIMAL(50,14) NOT NULL DEFAULT 0,
  PRIMARY KEY (Periode, IdMSup),
  KEY ix_IdMSup (IdMSup, Periode)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- The payable items still open at the end of a posted month, as qoARTRefTutup keeps the
-- receivable ones.
CREATE TABLE qoAPTRefTutup LIKE qoARTRefTutup;
ALTER TABLE qoAPTRefTutup CHANGE IdMCust IdMSup INT NOT NULL;
