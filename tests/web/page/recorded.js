// Stands in for the server when the page is opened from the file system: a stream that plays
// recorded lines (a welcome, then a game going on), a small card database, and the recording
// game.replay.txt with its marks (opened as harness.html?replay=game). Loaded before the page's
// own script.
const RECORDED = [
  ">FDCLR\n>DATA, 0,40,0,800,600\n",
  [
    ["VIEW", "-1"], ["NO", "1"], ["X", "40"], ["Y", "300"], ["TEXT", "消耗"], ["TEX2", "能力使用"], ["DMG", "2"], ["X2", "-1"],
  ].map(([a, v]) => `2>FLD,0(0/0),${a},${v}\n`).join(""),
  [["VIEW", "-1"], ["NO", "9999"], ["X", "200"], ["Y", "60"], ["TEXT", ""], ["TEX2", ""], ["DMG", "0"], ["X2", "0"]]
    .map(([a, v]) => `>FLD,1(0/0),${a},${v}\n`).join(""),
  ">NOBATTLE\n2>DATA, 5,30,1,640,480,2\n>DATA, 4,31,0,520,260,0\n",
  " <――これまでの記録（2行）――\n <太郎:***太郎がホストに接続しました（本体バージョン：1）\n <花子:***花子がホストに接続しました（本体バージョン：1）\n <――ここまで――\n",
  "2>LASTF\n2>FLD,1024(1),VIEW,-1\n2>FLD,1024(1),NO,2\n2>FLD,1024(1),X,70\n2>FLD,1024(1),Y,330\n",
  ">LASTF\n>FLD,1024(1),VIEW,-1\n>FLD,1024(1),NO,-2\n>FLD,1024(1),X,230\n>FLD,1024(1),Y,80\n",
  ">FLD,5(0/1),TEXT,使用済\n2 <太郎:発言「よろしく」\n <花子:[モンスター]を場に出しました\n",
];

const CARDS = {
  "-2": { NameHalf1: "モンスタ", NameHalf2: "ー", Spirit: "1", TypeLine: "トークン", BackColour: 0x80c0ff, TextColour: 0, TypeCode: 1 },
  1: { NameHalf1: "見本の竜", NameHalf2: "", Spirit: "3", TypeLine: "キャラ", StatNames: "攻 防", StatValues: "5  4",
       BackColour: 0xffe0c0, TextColour: 0x400000, TypeCode: 1, DisplayFlags: 0 },
  2: { NameHalf1: "見本の剣", NameHalf2: "", Spirit: "12", TypeLine: "タグ", BackColour: 0xc0ffc0, TextColour: 0, TypeCode: 2 },
  9999: { NameHalf1: "裏", BackColour: 0x808080, TextColour: -1 },
};

const MARKS = [
  { Line: 0, Ms: 0, Kind: "game" }, { Line: 13, Ms: 2500, Kind: "dice" }, { Line: 24, Ms: 6000, Kind: "remark" },
  { Line: 28, Ms: 9000, Kind: "coin" }, { Line: 34, Ms: 15000, Kind: "game" }, { Line: 44, Ms: 19500, Kind: "remark" },
];
const RECORDING = new URL("game.replay.txt", document.currentScript.src);

window.fetch = async (address) => {
  if (address.endsWith("/marks")) return new Response(JSON.stringify(MARKS));
  if (!address.startsWith("/replays/")) return new Response(JSON.stringify(CARDS));
  const request = new XMLHttpRequest();
  request.open("GET", RECORDING, false);
  request.send();
  return new Response(request.responseText);
};

window.WebSocket = class {
  constructor() {
    setTimeout(() => {
      this.onopen();
      for (const data of RECORDED) this.onmessage({ data });
      document.title = "played";
    }, 0);
  }
};

// A recording is shown at its fourth mark, a game going on.
if (location.search.includes("replay=")) {
  setTimeout(() => {
    for (let mark = 0; mark < 3; mark++) dispatchEvent(new KeyboardEvent("keydown", { key: "PageDown" }));
    document.title = "played";
  }, 200);
}
