// PlayingScene: one level of the kitchen game against the clock: the HUD, the kitchen stations,
// the tray of raw food, the order windows with their customers, and the touch gesture that cooks,
// builds and serves dishes.
#pragma once

#include <memory>
#include <optional>

#include "engine/engine.h"
#include "kitchen/kitchen_objects.h"
#include "scenes/settings_menu.h"
#include "services/state_contributor.h"

class PlayingScene : public engine::Layer, public StateContributor {
  public:
    static engine::Ref<PlayingScene> create();
    static engine::Ref<engine::Scene> createScene();
    const char* typeName() const override { return "PlayingScene"; }

    // Builds the whole scene (HUD, backdrop, kitchen, tray, order pool, locking) and schedules the
    // order windows and the start of play.
    bool init() override;

    // Touch gesture of the kitchen: pick up, drag, drop, serve. Registered at the start of play.
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    // Back key: the host's exit dialogue; every key release is logged.
    void onKeyReleased(engine::KeyCode key) override;

    // The `playing` object of the state dump.
    void writeState(engine::JsonWriter& out) const override;

    // --- HUD, clock and the end of a level ---
    void startSound();
    void decreaseTime(float dt);
    void levelCompleted();
    void gameOver();
    void updateServedCustomerLabel();
    void showParitcles();
    void hideMenuChild(float dt);
    // One pass of the frames named by `pattern` with 1..count substituted, `delay` s per frame.
    engine::Ref<engine::FiniteTimeAction> animation(const char* pattern, int count, float delay);

    // --- backdrop ---
    void settingBackground();
    void changeBackground(float dt);

    // --- stations, plates, shelf ---
    void settingShelf();
    void settingShelfbtns();
    void settingLockUnlockPlateBtns();
    void settingPaneAndGrill();
    void addDustbin();

    // --- side stations ---
    void settingIcecream();
    void settingCoffeeMachine();
    void addFries();
    void addKetchup();

    // --- tray and locking ---
    void creatingScrollViewForCookingItems();
    void settingLockingMechanism();
    void creatArrForCookedItemReference();

    // --- orders and customers ---
    void creatingShafelArrForOrder();
    void createOrderGrid1();
    void createOrderGrid2();
    void createOrderGrid3();
    void createOrderGrid4();
    void generateRandomOrder(int gridNum);
    void addCharacterToGrid(engine::Node* grid);

    // --- cooking timeline of a food on a pan or grill ---
    void changeColor(Food* food);
    void startJumping(Food* food);
    void startBurn(Food* food);
    void showWhiteSmoke(Food* food);
    void showDarkSmoke(Food* food);

    // The `carrying` part of the state dump: what the current gesture holds.
    void writeCarryingState(engine::JsonWriter& out) const;

    // --- fields, in declaration order ---
    engine::ParticleSystem* particle = nullptr;
    float timeToChangeColor = 0;
    float timeToBurn = 0;
    float timeToCook = 0;
    float timeForNextCustomer = 0;
    int servedCustomers = 0;
    engine::Label* levelTimeLabel = nullptr;
    engine::Label* totalCustomerLabel = nullptr;
    engine::Label* servedCustomerLabel = nullptr;
    unsigned clockTickingSoundId = 0;
    engine::Sprite* clock = nullptr;
    engine::Sprite* customerBox = nullptr;
    int remainingTime = 0;
    engine::Sprite* shelf1 = nullptr;
    engine::Sprite* shelf2 = nullptr;
    engine::Sprite* shelf3 = nullptr;
    engine::Sprite* shelf4 = nullptr;
    engine::Sprite* menuBtn = nullptr;
    engine::Sprite* homeBtn = nullptr;
    engine::Sprite* soundBtn = nullptr;
    engine::Sprite* volumeBtn = nullptr;
    bool isSoundOn = false;
    bool isVolumeOn = false;
    Buttons* btnOnion = nullptr;
    Buttons* btnTomato = nullptr;
    Buttons* btnCucumber = nullptr;
    Buttons* btnLeave = nullptr;
    Buttons* btnCheez = nullptr;
    Buttons* btnBurger = nullptr;
    Buttons* btnHotDog = nullptr;
    Buttons* btnPizza = nullptr;
    Buttons* btnSandwitch = nullptr;
    engine::Ref<engine::NodeArray> shelfBtnArr;
    engine::Ref<engine::NodeArray> lockBurgerPlateArr;
    Plate* lockBurgerPlate1 = nullptr;
    Plate* lockBurgerPlate2 = nullptr;
    Plate* lockBurgerPlate3 = nullptr;
    engine::Ref<engine::NodeArray> lockHotDogPlateArr;
    Plate* lockHotDogPlate1 = nullptr;
    Plate* lockHotDogPlate2 = nullptr;
    Plate* lockHotDogPlate3 = nullptr;
    engine::Ref<engine::NodeArray> unlockBurgerPlateArr;
    Plate* unlockBurgerPlate1 = nullptr;
    Plate* unlockBurgerPlate2 = nullptr;
    Plate* unlockBurgerPlate3 = nullptr;
    engine::Ref<engine::NodeArray> unlockHotDogPlateArr;
    Plate* unlockHotDogPlate1 = nullptr;
    Plate* unlockHotDogPlate2 = nullptr;
    Plate* unlockHotDogPlate3 = nullptr;
    engine::Ref<engine::NodeArray> grillArr;
    engine::Ref<engine::NodeArray> paneArr;
    PaneAndGrill* pane1 = nullptr;
    PaneAndGrill* pane2 = nullptr;
    PaneAndGrill* pane3 = nullptr;
    PaneAndGrill* pane4 = nullptr;
    PaneAndGrill* grill1 = nullptr;
    PaneAndGrill* grill2 = nullptr;
    PaneAndGrill* grill3 = nullptr;
    PaneAndGrill* grill4 = nullptr;
    engine::Sprite* dustBin = nullptr;
    IcecreamMachine* icecreamMachine = nullptr;
    CoffeeMachine* coffeeMachine = nullptr;
    engine::Sprite* fries1 = nullptr;
    engine::Sprite* fries2 = nullptr;
    engine::Sprite* fries3 = nullptr;
    Ketchup* ketchupRed = nullptr;
    Ketchup* ketchupYellow = nullptr;
    engine::Sprite* chickenFullLock = nullptr;
    engine::Sprite* chickenLegLock = nullptr;
    engine::Sprite* chickenPieceLock = nullptr;
    engine::Sprite* fishLock = nullptr;
    engine::Sprite* fishPeiceLock = nullptr;
    engine::Sprite* hotDogLock = nullptr;
    engine::Sprite* seaFood1Lock = nullptr;
    engine::Sprite* seaFood2Lock = nullptr;
    engine::Sprite* chickenFullUnLock = nullptr;
    engine::Sprite* chickenLegUnLock = nullptr;
    engine::Sprite* chickenPieceUnLock = nullptr;
    engine::Sprite* fishUnLock = nullptr;
    engine::Sprite* fishPeiceUnLock = nullptr;
    engine::Sprite* hotDogUnLock = nullptr;
    engine::Sprite* seaFood1UnLock = nullptr;
    engine::Sprite* seaFood2UnLock = nullptr;
    engine::Ref<engine::NodeArray> unlockCookingItemArr;
    engine::ScrollView* cookingItemScrollView = nullptr;
    engine::Sprite* land = nullptr;
    engine::Sprite* palmTree = nullptr;
    engine::Sprite* sand = nullptr;
    engine::Sprite* sky = nullptr;
    engine::Sprite* sun = nullptr;
    engine::Sprite* water = nullptr;
    bool isDay = false;
    OrderGrid* orderGrid1 = nullptr;
    OrderGrid* orderGrid2 = nullptr;
    OrderGrid* orderGrid3 = nullptr;
    OrderGrid* orderGrid4 = nullptr;
    engine::Sprite* character = nullptr;
    engine::Ref<engine::NodeArray> orderItemPool;
    engine::Ref<engine::NodeArray> orderOfGrid1;
    engine::Ref<engine::NodeArray> orderOfGrid2;
    engine::Ref<engine::NodeArray> orderOfGrid3;
    engine::Ref<engine::NodeArray> orderOfGrid4;
    Food* selectedSalad = nullptr;
    Food* rawFoodForPane = nullptr;
    Food* rawFoodForGrill = nullptr;
    Food* paneFoodPicked = nullptr;
    Food* grillFoodPicked = nullptr;
    engine::Node* servingItem = nullptr;
    bool isPaneFoodTouched = false;
    bool isGrillFoodTouched = false;
    Ketchup* selectedKetchup = nullptr;
    engine::Ref<engine::NodeArray> burgerOnPlateArr;
    engine::Ref<engine::NodeArray> hotDogOnPlateArr;
    engine::Ref<engine::NodeArray> grillFoodArr;
    engine::Ref<engine::NodeArray> paneFoodArr;
    engine::Ref<engine::NodeArray> sandwitchOnPlateArr;
    engine::Size visibleSize;

    // The shared folding menu, which takes over `menuBtn`, `volumeBtn`, `soundBtn` and `homeBtn`
    // at the first touch and runs their fold, unfold and switches; those fields follow the
    // buttons it shows.
    std::unique_ptr<SettingsMenu> settingsMenu;

    // The finger whose gesture the kitchen follows, from its touch down to its lift or cancel.
    // The drag state holds one gesture's items, so every other finger is ignored by the kitchen
    // meanwhile (the settings menu and the tray's scrolling still answer it).
    std::optional<int> kitchenFinger;

  private:
    bool ownsKitchenGesture(const engine::Touch* touch) const {
        return touch && kitchenFinger && *kitchenFinger == touch->id;
    }

    // Clock, remaining seconds and the customer box (set-up steps after the particles).
    void buildHud();
    // The settings menu's nodes, folded; its touch behaviour belongs to the pick-up handler.
    void buildSettingsMenu();
    // Shared by the four window openers: window n's field and order list.
    OrderGrid*& orderGridField(int gridNum);
    engine::Ref<engine::NodeArray>* orderListField(int gridNum);
    void createOrderGrid(int gridNum);
};
