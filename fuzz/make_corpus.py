#!/usr/bin/python3
"""Writes the seed corpora of the fuzz targets into fuzz/corpus/<Target>/ from the demo program
folder and the protocol's lines. Run again after the demo folder or the protocol changes."""
import os
import shutil

HERE = os.path.dirname(os.path.abspath(__file__))
DEMO = os.path.join(HERE, "..", "data", "demo")
CRLF = b"\r\n"


def cp932(text):
    return text.encode("cp932")


def lines(*texts):
    return b"".join(cp932(t) + CRLF for t in texts)


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def demo(name):
    with open(os.path.join(DEMO, name), "rb") as f:
        return f.read()


def card_database():
    write("CardDatabaseFuzz", "demo-card.txt", demo("card.txt"))
    write("CardDatabaseFuzz", "every-type.txt", lines(
        "V1.00", "12C301", "赤い竜の子供", "3", "２", "竜", "１１１１１", "文", "01",
        "300T", "影/影の衛兵", "12", "３", "タッグ", "２２２２２", "文", "1",
        "400I", "小剣", "１", "武器", "攻防", "１２", "文", "B",
        "600V", "１速攻", "文", "F",
        "800B", "戦場", "攻防", "１１", "文", "2",
        "900F", "草原", "１", "地形", "", "", "広い", "B"))
    write("CardDatabaseFuzz", "quoted.txt", lines("版", "0C", '"名前,と""引用"""', "2147483647", "",
                                                   "", "", "", ""))


def settings_files():
    write("SettingsFilesFuzz", "ovw32.ini", lines(
        "C,&h0,&H00FF00&,0", "T,&h0,&HFFC980&,0", "I,&h0,&H00FFFF&,0", "E,&h0,&H00C0FF&,0",
        "B,&h0,&H6060FF&,0", "F,&h0,&HDB97FF&,0", "U,&h0,&HFF0000&,0", "0,&HFFFFFF&,&h0,8", "M,1,2"))
    write("SettingsFilesFuzz", "ovtcg.ini", lines('"花子"', "11280", "7965", "225", "57", "False", "False",
                                                   "1695", "630", "True", "False", "1"))
    write("SettingsFilesFuzz", "AppTbl.ini", demo("AppTbl.ini"))
    write("SettingsFilesFuzz", "comment.ini", demo("comment.ini"))


def deck_files():
    for name in sorted(os.listdir(DEMO)):
        if name.endswith(".dec"):
            write("DeckFilesFuzz", name, b"\x00" + demo(name))
        elif name.endswith(".sdc"):
            write("DeckFilesFuzz", name, b"\x01" + demo(name))
    write("DeckFilesFuzz", "old-layout.dec", b"\x00" + lines("版", "00", "301,3", "0,0", "302,1", "0,0"))
    write("DeckFilesFuzz", "side-board.dec", b"\x00" + lines("版", "VER2", "0461628C", "12,3", "0,0",
                                                             "34,2000000000", "600,2", "0,0"))


def small_inputs():
    for i, code in enumerate(["a0b0c0d0e0f", "A1Z2Y3X4W5V", "a3f7k2m9q1x", "a.b"]):
        write("AddressCodeFuzz", "code%d" % i, code.encode())
    for i, switch in enumerate(["/C:192.0.2.10*4747+太郎", "/H:4747+花子", "/H:4747", "/C:a3f7k2m9q1x*80",
                                "/C:host", "/X:1"]):
        write("CommandLineFuzz", "switch%d" % i, switch.encode("utf-8"))


# The receiver byte (bit 0 host connection, bit 1 relay mode, bit 2 small cards, bit 3 spectator)
# and the chunk byte come first.
DISPATCH = {
    "snapshot": (0, 200, [
        ">FDCLR", ">DATA, 2,3,1,529,405",
        ">FLD,0(0/-1),VIEW,-1", ">FLD,0(0/-1),NO,12", ">FLD,0(0/-1),X,150", ">FLD,0(0/-1),Y,200",
        ">FLD,0(0/-1),TEXT,消耗", ">FLD,0(0/-1),TEX2,能力使用", ">FLD,0(0/-1),DMG,2", ">FLD,0(0/-1),X2,-1",
        ">FLD,1(1/0),VIEW,-1", ">FLD,1(1/0),NO,9999", ">FLD,1(1/0),X,10", ">FLD,1(1/0),Y,20"]),
    "hand-over": (0, 7, [
        ">MAKE,12,120,200,-1,2,,,,消耗,,,,能力使用", ">MAKE,5012,10,10,0,0,,,,,,,,",
        ">MAKE,-2,0,0,0,0,,,,,,,,", ">MAKE,15000,30,30,0,0,,,,,,,,"]),
    "player-actions": (0, 1, [
        " <花子:発言「よろしくお願いします」", " <花子:デッキをシャッフルしました", ">DATA, 5,35,0,529,405,0",
        ">LASTF", ">FLD,1024(3),VIEW,-1", ">FLD,1024(3),NO,300", ">FLD,1024(3),X,60.5", ">FLD,1024(3),Y,40",
        ">FLD,1024(3),DMG,0", ">FLD,1024(3),TEX2,", ">FLD,1024(3),X2,0", ">FLD,1024(3),CTL,0",
        ">FLD,1024(3),TEXT,消耗", ">FLD,4(3),X,2147483647", ">SEL,4(3)", ">BATTLE", ">PING", ">PINRET",
        ">BEEP", ">DUST", ">NAME,花子", ">MYNO,3", ">HostPing"]),
    "deck-order": (0, 64, [">DECK,12,300,433,-1", ">DCWR,433,12,300,-1", ">DCWR,9999,15000,-1"]),
    "relayed": (0, 13, [
        "2 <甲:発言「こんにちは」", "2>DATA, 1,2,0,800,600,3", "2>FLD,0(0/-1),VIEW,-1", "2>FLD,0(0/-1),NO,12",
        "2>SEL,0(0)", "2>LASTF", "2>FDCLR", "1>FLD,0(0),VIEW,-1", "1>SEL,0(0)", "1>LASTF", "2>BEEP"]),
    "host-player": (1, 11, [
        ">NAME,甲", " <甲:発言「よろしく」", ">LASTF", ">FLD,1024(0),VIEW,-1", ">FLD,1024(0),NO,12",
        ">FLD,1024(0),X,100", ">FLD,1024(0),Y,-2147483648", ">DATA, 1,1,1,1,1,1", ">NOBATTLE", "2>FDCLR",
        ">MAKE,12,1,1,0,0,,,,,,,,"]),
    "relay-host": (3, 31, [">NAME,乙", ">FLD,1024(5/1),VIEW,-1", ">FLD,1024(5/1),NO,433", ">SEL,1024(5)",
                           ">DATA, 7,28,2,640,480,1"]),
    "spectator": (9, 5, [">NAME,観客", " <観客:発言「見てます」", ">PING", ">FDCLR", ">FLD,1024(0),VIEW,-1"]),
    "small-cards": (4, 3, [">FLD,1024(1),VIEW,-1", ">FLD,1024(1),NO,5000", ">FLD,1024(1),X,-16",
                           ">FLD,1024(1),TEXT,長い長い長い長いコメント"]),
}


def dispatcher():
    for name, (receiver, chunk, texts) in DISPATCH.items():
        write("DispatcherFuzz", name, bytes([receiver, chunk]) + lines(*texts))


def recording(lines_by_ms, header=b"OVR\t1\t0.9.96\tOVDEMO-1.00\r\n"):
    return header + b"".join(b"%d\t" % ms + cp932(t) + CRLF for ms, t in lines_by_ms)


def replay_files():
    game = [(0, ">FDCLR"), (0, ">DATA, 0,0,0,640,480"), (500, "2 <太郎:デッキファイルを読み込みました"),
            (900, "2>LASTF"), (900, "2>FLD,1024(0),VIEW,-1"), (900, "2>FLD,1024(0),NO,12"),
            (900, "2>FLD,1024(0),X,40"), (900, "2>FLD,1024(0),Y,300"), (1500, ">FLD,1024(0),VIEW,-1"),
            (1500, ">FLD,1024(0),NO,9999"), (2000, " <花子:ダイスロール・・・ 4です"),
            (2500, "2>FLD,1024(0/-1),TEXT,消耗"), (3000, "2 <太郎:発言「アタック」"), (3500, "2>FLD,i(0),VIEW,0"),
            (3500, " <――これまでの記録（1行）――"), (3500, " <花子:コイントス・・・表です"), (3500, " <――ここまで――"),
            (4000, ">NOBATTLE"), (4500, ">MAKE,12,1,1,0,0,,,,,,,,"), (5000, ">DCWR,1,2,-1")]
    write("ReplayFileFuzz", "game.ovr", recording(game))
    write("ReplayFileFuzz", "no-header.ovr", recording(game[:6], b""))
    write("ReplayFileFuzz", "cut-off.ovr", recording(game)[:-7])
    write("ReplayFileFuzz", "garbled.ovr", b"OVR\t1\r\n\t>FDCLR\r\n99999999999999999\tx\r\n5\t>FLD,1024(0),VIEW,-1\n3\tback\r\n")


def masked_frame(opcode, payload, mask=b"\x01\x02\x03\x04", length=None):
    """A frame as a browser sends it: masked; its length as given, or the payload's."""
    length = len(payload) if length is None else length
    if length < 126:
        head = bytes([0x80 | opcode, 0x80 | length])
    elif length < 65536:
        head = bytes([0x80 | opcode, 0x80 | 126]) + length.to_bytes(2, "big")
    else:
        head = bytes([0x80 | opcode, 0x80 | 127]) + length.to_bytes(8, "big")
    return head + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(payload))


def web_requests():
    """Byte 0: the chunk length less one; the visitors apart at each four NULs."""
    def get(path, more=b""):
        return b"GET " + path + b" HTTP/1.1\r\nHost: 127.0.0.1\r\n" + more + b"\r\n"
    upgrade = get(b"/live", b"Upgrade: websocket\r\nConnection: Upgrade\r\n"
                            b"Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n")
    apart = b"\0\0\0\0"
    seeds = {
        "pages.bin": apart.join([get(b"/"), get(b"/live.js"), get(b"/cards.json"), get(b"/cards/12"), get(b"/replays")]),
        "climbing.bin": apart.join([get(b"/cards/../../etc/passwd"), get(b"/replays/..%2f..%2fovtcg.ini"),
                                    get(b"/%2e%2e/%2e%2e/etc/passwd"), get(b"//etc/passwd"), get(b"/cards/-1"),
                                    get(b"/cards/99999999999999999999")]),
        "stream-frames.bin": upgrade + masked_frame(1, ">FLD,1024(1),X,1\n".encode()) + masked_frame(9, b"ping")
                             + masked_frame(2, bytes(range(40))) + masked_frame(8, b"\x03\xe8"),
        "stream-huge-frame.bin": upgrade + masked_frame(1, b"x" * 200, length=1 << 40),
        "stream-unmasked.bin": upgrade + b"\x81\x05hello" + masked_frame(0, b"rest"),
        "huge-header.bin": get(b"/", b"X-Long: " + b"h" * 20000 + b"\r\n"),
        "many-headers.bin": get(b"/", b"".join(b"X-%d: y\r\n" % i for i in range(300))),
        "post.bin": b"POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 99999999\r\n\r\n" + b"x" * 3000,
        "pipelined.bin": get(b"/") * 20,
        "unfinished.bin": apart.join([b"GET / HTTP/1.1\r\nHost: x\r\n", b"GE", b"GET /live HTTP/1.1\r\nUpgrade: websocket\r\n"]),
        "noise.bin": bytes(range(256)) + b"\r\n\r\n",
        "old-http.bin": b"GET /\r\n\r\n" + apart + b"GET / HTTP/9.9\r\n\r\n" + apart + b"get / http/1.1\r\n\r\n",
    }
    for name, data in seeds.items():
        write("WebRequestFuzz", name, bytes([255]) + data)
        # The short ones also a byte at a time.
        if len(data) < 1000:
            write("WebRequestFuzz", "byte-" + name, bytes([0]) + data)


if __name__ == "__main__":
    shutil.rmtree(os.path.join(HERE, "corpus"), ignore_errors=True)
    card_database()
    settings_files()
    deck_files()
    small_inputs()
    dispatcher()
    replay_files()
    web_requests()
